"""`make bench-web`: the browser build's figures beside the desktop's, in one run.

  1. the download of the first playable page, compressed as a server sends it (bench/web_size.py);
  2. the time from navigation to the first interactive frame, from a local server, in headless
     Chromium at a phone's shape with a fresh profile (nothing cached);
  3. the logic frame in its busiest states (bench/logic_frame.cpp) in WebAssembly under node
     against native;
  4. the frame time of the menu and of the built city at 1280x720: the page in Chromium's software
     GL (SwiftShader) beside the desktop window under Mesa's llvmpipe (Xvfb), each frame timed to
     the end of the GPU's work (glFinish).

    /usr/bin/python3 bench/web_bench.py [--build build] [--web-build build/web-obj]

A part this machine cannot measure (no Chromium, no Xvfb) says so and the others still run.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.realpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
sys.path.insert(0, HERE)
import web_size  # noqa: E402
import webtest  # noqa: E402

GOALS = {"download": 2.0e6, "first_frame_ms": 2000, "logic_ratio": 1.5}
DESKTOP = (1280, 720)

# A city played before: every building at level 1 (bench/logic_frame.cpp and bench_city's), as
# runner lines that both the desktop's runner and the page's query take.
BUILT_CITY = ["saved buildings_levels = " + ",".join(["1"] * 62), "save buildings_levels"]
for _name, _value in [("wordGameLevel", "0"), ("buildings_collects", "14,9,30"), ("money", "50000"),
                      ("gold", "4"), ("glory", "120"), ("energy", "100"), ("energy_timer", "14"),
                      ("level", "5"), ("exp", "300"), ("HelperState", "1"), ("Scores", "62"), ("DefToday", "0")]:
    BUILT_CITY += ["saved %s = %s" % (_name, _value), "save " + _name]
CITY_SCENE = 2


def heading(text):
    print("\n== " + text)
    sys.stdout.flush()


# --- 2. the first interactive frame ---

# Before the page's own scripts: the end of the first animation frame the game ran in, after the
# GPU finished it, in ms from the start of the navigation.
FIRST_FRAME_JS = """
(function () {
  var raf = window.requestAnimationFrame.bind(window);
  window.__sangarFirstFrame = 0;
  window.requestAnimationFrame = function (cb) {
    return raf(function (t) {
      var running = window.Module && Module.sangarRunning;
      cb(t);
      if (running && !window.__sangarFirstFrame) {
        if (Module.ctx) Module.ctx.finish();
        window.__sangarFirstFrame = performance.now();
      }
    });
  };
})();
"""


def first_frame(site, runs=3):
    import browser
    times = []
    for _ in range(runs):
        page = browser.Browser()  # a fresh profile: nothing cached
        try:
            page.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME_JS)
            page.call("Page.navigate", url=site.url())
            page.wait_for("window.__sangarFirstFrame > 0", 60, "the first frame")
            times.append(page.js("window.__sangarFirstFrame"))
            ok = page.query("active /Canvas/Menu/City").strip().endswith(" active")
        finally:
            page.close()
        if not ok:
            raise RuntimeError("the menu was not up after the first frame")
    return times


# --- 3. the logic frame ---

def logic_frames(cmd, runs=3):
    """{state: figures} of the run with the lowest mean per state, over RUNS runs."""
    best = {}
    for _ in range(runs):
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if out.returncode != 0:
            raise RuntimeError("%s: status %d\n%s" % (" ".join(cmd), out.returncode, out.stdout))
        for line in out.stdout.splitlines():
            m = re.match(r"(\w+) frames=\d+ (.*)", line)
            if not m:
                continue
            figures = {k: float(v) for k, v in re.findall(r"(\w+)_us=([\d.]+)", m.group(2))}
            if m.group(1) not in best or figures["mean"] < best[m.group(1)]["mean"]:
                best[m.group(1)] = figures
    return best


# --- 4. frame time ---

# Frame by frame at the browser's own pace: each frame of the game timed from its start to the end
# of the GPU's work on it. WebGL's finish() returns before SwiftShader has drawn the frame, so a
# one-pixel read of the drawing buffer stands in for the desktop's glFinish.
MEASURE_ON = """
(function () {
  var t0 = 0, px = new Uint8Array(4);
  window.__sangarFrames = [];
  window.__sangarCpu = [];
  Module.preMainLoop = function () { t0 = performance.now(); };
  Module.postMainLoop = function () {
    var gl = Module.ctx;
    __sangarCpu.push(performance.now() - t0);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, px);
    __sangarFrames.push(performance.now() - t0);
  };
})();
"""
MEASURE_OFF = "Module.preMainLoop = Module.postMainLoop = undefined; [__sangarFrames, __sangarCpu]"


def page_frames(page, frames=240):
    """(frame time to the end of the GPU's work, the game's frame function alone), mean ms over
    FRAMES frames."""
    page.js(MEASURE_ON)
    page.wait_for("window.__sangarFrames.length >= %d" % frames, 120, "%d frames" % frames)
    whole, cpu = page.js(MEASURE_OFF)
    return statistics.mean(whole[:frames]), statistics.mean(cpu[:frames])


def web_frame_times(site):
    """The page at 1280x720 in software GL: (canvas size, menu, built city)."""
    import browser
    page = browser.Browser(shape=(DESKTOP[0], DESKTOP[1], 1))
    try:
        page.call("Emulation.setDeviceMetricsOverride", width=DESKTOP[0], height=DESKTOP[1], deviceScaleFactor=1,
                  mobile=False)
        page.open(site.url())
        page.wait_for("Module.ccall('sangar_query','string',['string'],['active /Canvas/Menu/City'])"
                      ".trim().endsWith(' active')", 60, "the menu")
        size = page.query("where /Canvas/Menu/City").split(" of ")[-1].strip()
        page.pump(2)
        menu = page_frames(page)
        for line in BUILT_CITY:
            out = page.query(line)
            if out.startswith("error"):
                raise RuntimeError("%s: %s" % (line, out))
        page.query("load %d" % CITY_SCENE)
        page.wait_for("Module.ccall('sangar_query','string',['string'],['get TopGameMan.GamePlayState'])"
                      ".trim().endsWith('= 1')", 60, "the built city")
        page.pump(3)
        city = page_frames(page)
    finally:
        page.close()
    return size, menu, city


def desktop_frame_ms(game, scene, saves=None, short=120, long=720):
    """The desktop game's frame time in SCENE past its first frames, on a copy of the save folder
    SAVES (or a new one): two runs of SHORT and LONG frames, whose difference leaves out the
    loading."""
    def total_ms(frames):
        data = tempfile.mkdtemp(prefix="sangar-bench-desktop-")
        try:
            if saves:
                shutil.copytree(saves, data, dirs_exist_ok=True)
            cmd = ["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % DESKTOP, game, "--frames", str(frames),
                   "--scene", str(scene), "--data", data]
            env = dict(os.environ, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
            out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        finally:
            shutil.rmtree(data, ignore_errors=True)
        m = re.search(r"frame time: ([\d.]+) ms on average over (\d+) frames", out.stdout)
        if not m:
            raise RuntimeError("%s gave no frame time:\n%s" % (" ".join(cmd), out.stdout[-2000:]))
        return float(m.group(1)) * int(m.group(2))
    return (total_ms(long) - total_ms(short)) / (long - short)


def built_city_folder(sim):
    folder = tempfile.mkdtemp(prefix="sangar-bench-city-")
    script = "\n".join(BUILT_CITY) + "\n"
    out = subprocess.run([sim, "--data", folder, "-"], input=script, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    if out.returncode != 0 or "error" in out.stdout:
        raise RuntimeError("the built city's saves: " + out.stdout[-1000:])
    return folder


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--web-build", default="build/web-obj")
    a = ap.parse_args()
    build, web_build = os.path.abspath(a.build), os.path.abspath(a.web_build)
    web = os.path.join(build, "web")
    results = {}

    heading("download of the first playable page, compressed as a server sends it")
    total = web_size.report(web, web_build)
    results["download"] = total

    why_not = webtest.missing_for_browser()
    site = None if why_not else webtest.Site(web=web, with_server=False)
    try:
        heading("navigation to the first interactive frame (headless Chromium, %dx%d CSS px at ratio %d, "
                "local server, fresh profile)" % (844, 390, 3))
        if why_not:
            print("skipped: " + why_not)
        else:
            times = first_frame(site)
            results["first_frame_ms"] = statistics.median(times)
            print("%s ms (runs: %s)   goal <= %d ms" % ("{:.0f}".format(results["first_frame_ms"]),
                                                       ", ".join("%.0f" % t for t in times),
                                                       GOALS["first_frame_ms"]))

        heading("logic frame in the busiest states, us (the lowest mean of 3 runs of 1800 frames each)")
        native = os.path.join(build, "bench", "logic_frame")
        wasm = os.path.join(web_build, "bench", "logic_frame.js")
        if not os.path.exists(native) or not os.path.exists(wasm):
            print("skipped: needs %s and %s (make build, make web)" % (native, wasm))
        else:
            n = logic_frames([native])
            w = logic_frames(["node", "--no-experimental-fetch", wasm])
            print("%-8s %22s %22s %14s" % ("state", "native mean / p99", "wasm mean / p99", "ratio mean"))
            for state in n:
                ratio = w[state]["mean"] / n[state]["mean"]
                results["logic_ratio_" + state] = ratio
                print("%-8s %13.1f / %6.1f %13.1f / %6.1f %14.2f   goal <= %.1f" % (
                    state, n[state]["mean"], n[state]["p99"], w[state]["mean"], w[state]["p99"], ratio,
                    GOALS["logic_ratio"]))

        heading("frame time at %dx%d, ms (each frame to the end of the GPU's work)" % DESKTOP)
        rows = {}
        if why_not:
            print("Chromium: skipped: " + why_not)
        else:
            size, menu, city = web_frame_times(site)
            rows["web"] = (menu, city)
            print("(the page's canvas: %s pixels)" % size)
        game = os.path.join(build, "apps", "sangar", "sangar")
        sim = os.path.join(build, "apps", "sangar-sim", "sangar-sim")
        if not shutil.which("xvfb-run"):
            print("desktop: skipped: no xvfb-run (apt-get install xvfb)")
        elif not os.path.exists(game):
            print("desktop: skipped: no %s (make build)" % game)
        else:
            folder = built_city_folder(sim)
            try:
                rows["desktop"] = (desktop_frame_ms(game, 0), desktop_frame_ms(game, CITY_SCENE, folder))
            finally:
                shutil.rmtree(folder, ignore_errors=True)
        print("%-12s %34s %20s" % ("scene", "Chromium SwiftShader (game's part)", "desktop llvmpipe"))
        for i, scene in enumerate(["menu", "built city"]):
            web_cell = "%.2f (%.2f)" % rows["web"][i] if "web" in rows else "-"
            desk_cell = "%.2f" % rows["desktop"][i] if "desktop" in rows else "-"
            print("%-12s %34s %20s" % (scene, web_cell, desk_cell))
        print("Chromium: the frame function and a one-pixel read back of what it drew, mean of 240 frames; in "
              "brackets the frame function alone. Desktop: the game's frame with glFinish, past its first "
              "120 frames.")
    finally:
        if site:
            site.close()

    heading("against the goals")
    checks = [("download, gzip", results.get("download"), GOALS["download"], lambda v: "%.2f MB" % (v / 1e6)),
              ("first interactive frame", results.get("first_frame_ms"), GOALS["first_frame_ms"],
               lambda v: "%.0f ms" % v)]
    for state in ("city", "attack"):
        checks.append(("logic frame, %s, wasm/native" % state, results.get("logic_ratio_" + state),
                       GOALS["logic_ratio"], lambda v: "%.2f" % v))
    for what, value, goal, shown in checks:
        verdict = "not measured" if value is None else ("met" if value <= goal else "NOT met")
        print("%-34s %12s   goal <= %-10s %s" % (what, "-" if value is None else shown(value), shown(goal), verdict))
    return 0


if __name__ == "__main__":
    sys.exit(main())
