"""Runs one browser test of tests/web/ for CTest: skipped (status 77, with the reason) on a machine
that lacks what a page in headless Chromium needs, otherwise the test itself, whose status is the
result. The test finds the build through SANGAR_WEB_DIR and SANGAR_SERVER (tests/web/webtest.py).

    /usr/bin/python3 tests/web/run_test.py tests/web/test_NAME.py
    /usr/bin/python3 tests/web/run_test.py --why-not    (prints why they would be skipped)
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402


def main():
    if sys.argv[1:] == ["--why-not"]:
        # For `make web-test`: says up front why the browser's tests will be skipped here.
        why = webtest.missing_for_browser()
        if why:
            print("the browser's tests are skipped on this machine: " + why)
        return 0
    if len(sys.argv) != 2:
        sys.exit("usage: run_test.py tests/web/test_NAME.py | --why-not")
    why = webtest.missing_for_browser()
    if why:
        webtest.skip(why)
    broken = webtest.missing_build()
    if broken:
        print("FAIL: " + broken)
        return 1
    env = dict(os.environ)
    env.setdefault("SANGAR_WEB_DIR", webtest.web_dir())
    server = webtest.server_path()
    if server:
        env["SANGAR_SERVER"] = server
    else:
        env.pop("SANGAR_SERVER", None)
        print("note: no game server built (make build); the page runs without it")
    sys.stdout.flush()
    return subprocess.call([sys.executable, sys.argv[1]], env=env, cwd=webtest.REPO)


if __name__ == "__main__":
    sys.exit(main())
