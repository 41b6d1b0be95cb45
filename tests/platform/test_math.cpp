// The axis and angle conventions that scene data and game code rely on.
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace sg;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerConventions) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{90, 0, 0}, {0, -1, 0}},  // positive pitch tilts forward down
        {{-90, 0, 0}, {0, 1, 0}},  {{0, 90, 0}, {1, 0, 0}},   // positive yaw turns right
        {{0, -90, 0}, {-1, 0, 0}}, {{0, 180, 0}, {0, 0, -1}}, {{0, 0, 45}, {0, 0, 1}},  // roll keeps forward
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quat::Euler(c.euler) * Vec3::Forward(), c.forward);
    }
    // Positive roll turns up toward the left (-X).
    EXPECT_LT((Quat::Euler(0, 0, 30) * Vec3::Up()).x, 0);
}

TEST(Math, EulerAnglesReadBackSignedInRange) {
    Vec3 cases[] = {{10, 20, 30}, {-30, 170, 0}, {45, -120, -60}, {0, 270, 0}, {0, -180, 0}, {80, 359, 5}};
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Vec3 back = Quat::Euler(e).EulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GT(a, -180.0001f);
            EXPECT_LE(a, 180.0001f);
        }
        // The same rotation, whatever the written form.
        EXPECT_LT(Angle(Quat::Euler(back), Quat::Euler(e)), 0.05f);
        ExpectNear(Vec3(WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z)), back, 0.05f);
    }
}

TEST(Math, LookRotationAndZeroDirection) {
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    ExpectNear(Quat::LookRotation({0, -1, 0}) * Vec3::Forward(), {0, -1, 0});  // straight down
    Quat current = Quat::Euler(0, 45, 0);
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}, Vec3::Up(), current), current);
    EXPECT_EQ(Vec3().Normalized(), Vec3());
}

TEST(Math, StepHelpers) {
    ExpectNear(MoveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(MoveTowards(Vec3{0, 0, 0}, Vec3{1, 0, 0}, 3), {1, 0, 0});  // never past the target
    EXPECT_FLOAT_EQ(MoveTowards(5.0f, 0.0f, 2.0f), 3.0f);
    Quat a = Quat::Identity(), b = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 30), a), 30, 1e-3);
    EXPECT_EQ(RotateTowards(a, b, 120), b);
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), a), 45, 1e-3);
    ExpectNear(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    ExpectNear(Lerp(Vec3{0, 0, 0}, Vec3{2, 2, 2}, 2.0f), {2, 2, 2});  // t clamped
}

}  // namespace
