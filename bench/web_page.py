#!/usr/bin/env python3
"""Figures of the web site, in Debian's chromium (headless, over the DevTools pipe):
the page's load to its first frame, the module's size raw and gzipped, and the share of a
core the page's main thread uses while a drill waits for a key.

  bench/web_page.py [WEB_BUILD]   (default build-web; `make web` builds it)
RUNS (default 5) loads are timed; SECONDS_MEASURED (default 5) the idle measurement.
"""

import functools
import gzip
import http.server
import os
import pathlib
import statistics
import sys
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(HERE / "tests" / "web"))
import devtools  # noqa: E402

CLOCK = "36000"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def gzipped_size(path):
    return len(gzip.compress(path.read_bytes(), compresslevel=9))


def sizes(build):
    for label, path in (("module (site)", build / "site" / "grammar-drills.wasm"),
                        ("script (site)", build / "site" / "grammar-drills.js"),
                        ("single file (usb)", build / "usb" / "grammar-drills.js")):
        print("%-28s %8.1f KiB raw  %8.1f KiB gzip" % (
            label, path.stat().st_size / 1024, gzipped_size(path) / 1024))


def first_frame_ms(browser, url):
    """Milliseconds from the start of navigation to the page's first frame."""
    browser.send("Page.navigate", {"url": url})
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        value = browser.evaluate(
            "(performance.getEntriesByName('first-frame')[0] || {}).startTime || 0")
        if value:
            return value
        time.sleep(0.01)
    raise devtools.BrowserError("no first frame within 30 s")


def main_thread_seconds(browser):
    metrics = browser.send("Performance.getMetrics")["metrics"]
    return {m["name"]: m["value"] for m in metrics}["TaskDuration"]


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE / "build-web")
    if not (build / "site" / "grammar-drills.wasm").exists():
        print("web_page: no site in %s (make web builds it)" % build, file=sys.stderr)
        return 1
    runs = int(os.environ.get("RUNS", "5"))
    seconds = float(os.environ.get("SECONDS_MEASURED", "5"))
    sizes(build)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(build / "site")))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/tense.html?clock=%s" % (server.server_port, CLOCK)
    with devtools.Chromium() as browser:
        browser.open_page()
        browser.send("Performance.enable")
        browser.send("Network.setCacheDisabled", {"cacheDisabled": True})
        times = [first_frame_ms(browser, url) for _ in range(runs)]
        print("load to first frame          %8.1f ms (median of %d, from loopback, no cache)"
              % (statistics.median(times), runs))
        time.sleep(1)  # start-up done: the drill waits at its first prompt
        start_task, start_wall = main_thread_seconds(browser), time.monotonic()
        time.sleep(seconds)
        end_task, end_wall = main_thread_seconds(browser), time.monotonic()
        print("tense waiting for a key      %8.2f %% of one core, main thread (over %.1f s)"
              % (100 * (end_task - start_task) / (end_wall - start_wall), end_wall - start_wall))
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
