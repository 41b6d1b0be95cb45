/*
 * Splits the chase into a slow search and a per-frame drive: a repeating scan stores the nearest
 * tagged object in targetEnemy, and Update steers the agent from that reference alone. A quarry
 * that leaves the range is still chased until the next scan clears it.
 */
#include "drone/Atish.h"

#include "drone/drone_data.h"
#include "platform/nav/NavMeshAgent.h"

SG_REGISTER(Atish) {
    r.Field("detectRange", &Atish::detectRange);
    r.Field("attackDistance", &Atish::attackDistance);
    r.Field("updateRate", &Atish::updateRate);
    r.Field("agent", &Atish::agent);
    r.Field("targetEnemy", &Atish::targetEnemy);
    r.Op("FindClosestEnemy", &Atish::FindClosestEnemy);
}

void Atish::Start() {
    if (!agent) agent = gameObject().GetComponent<sg::NavMeshAgent>();
    InvokeRepeating(&Atish::FindClosestEnemy, 0, updateRate);
}

void Atish::FindClosestEnemy() {
    const sg::Vec3 me = gameObject().Position();
    sg::GameObject* best = nullptr;
    float bestDistance = 0;
    for (sg::GameObject* o : scene().FindObjectsWithTag(dronedata::kTagQuarry)) {
        const float d = sg::Distance(me, o->Position());
        if (d > detectRange) continue;
        if (!best || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    targetEnemy = best;
}

void Atish::Update() {
    sg::GameObject* target = targetEnemy.Get();
    if (!target || !agent) return;
    const sg::Vec3 me = gameObject().Position();
    // Within attackDistance the agent gets its own position as destination; skipping the call
    // instead would leave the earlier destination in force.
    if (sg::Distance(me, target->Position()) > attackDistance)
        agent->SetDestination(target->Position());
    else
        agent->SetDestination(me);
}
