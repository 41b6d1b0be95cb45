#!/usr/bin/python3
"""The loading bar on a slow network. The page's first paint already shows the bar; it then fills
with the bytes of the game's code and of its data together: it is still short of full when the
smaller data has arrived, and full only once the code has too. The game then starts and the bar
goes. The network is held to 2.5 MB/s so the download takes a few seconds.

    /usr/bin/python3 tests/web/test_loading.py [BUILD/web]
"""
import os

import pagetest

# Recorded from the page's first script on: [ms since navigation, the bar's width, loading shown].
RECORDER = """
window.__bar = [];
(function sample() {
  var bar = document.querySelector('#bar > div'), box = document.getElementById('loading');
  if (bar) window.__bar.push([performance.now(), parseFloat(bar.style.width) || 0,
                              getComputedStyle(box).display !== 'none']);
  if (!(window.Module && Module.sangarRunning)) setTimeout(sample, 15);
})();
"""
ENDS = """(function () {
  var end = {};
  performance.getEntriesByType('resource').forEach(function (e) {
    var name = e.name.split('/').pop().split('?')[0];
    if (name == 'sangar.wasm' || name == 'sangar.data') end[name] = e.responseEnd;
  });
  return end;
})()"""


def body(checks, page, server):
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.call("Network.emulateNetworkConditions", offline=False, latency=20, downloadThroughput=2_500_000,
              uploadThroughput=1_000_000)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=RECORDER)
    page.open(server.url(), seconds=60)
    page.pump(0.2)
    samples = page.js("window.__bar")
    ends = page.js(ENDS)
    page.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1,
              uploadThroughput=-1)
    checks.check(bool(samples) and samples[0][1] == 0 and samples[0][2],
                 "the first paint shows the empty bar", samples[:1])
    widths = [s[1] for s in samples]
    checks.check(all(b >= a for a, b in zip(widths, widths[1:])), "the bar only ever grows")
    steps = sorted(set(w for w in widths if 0 < w < 100))
    checks.check(len(steps) >= 10, "it grows in many steps as the bytes come", "%d steps" % len(steps))
    wasm, data = ends.get("sangar.wasm"), ends.get("sangar.data")
    checks.check(wasm is not None and data is not None, "the code and the data were fetched", ends)
    if wasm is not None and data is not None:
        checks.note("the data arrived at %.0f ms, the code at %.0f ms" % (data, wasm))
        at_data = max([s[1] for s in samples if s[0] <= data] or [0])
        checks.check(at_data < 90, "when the data is in, the bar still waits for the code",
                     "%.1f%% at %.0f ms" % (at_data, data))
        full = [s[0] for s in samples if s[1] >= 99.9]
        checks.check(bool(full) and full[0] >= wasm - 50, "the bar is full only once the code is in",
                     "full at %s ms" % (full[:1],))
    checks.check(not page.js("getComputedStyle(document.getElementById('loading')).display !== 'none'"),
                 "the game started and the bar is gone")
    page.screenshot(os.path.join(pagetest.shots_folder(), "loading-done.png"))


if __name__ == "__main__":
    pagetest.run("test_loading", body)
