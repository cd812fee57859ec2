#!/usr/bin/python3
"""The browser build's end-to-end test (`make web-test`): serves build-web/ on 127.0.0.1, drives
Debian's chromium headless over its DevTools protocol, and checks that
  - the page loads, draws its first frame and reaches the home screen (the times are printed
    beside their budgets of 3 and 5 s, not asserted),
  - the bot plays a day to its result (?autoplay=1&seed=N): the console line
    "stackchef: day finished <ResultData JSON>" with a result that adds up,
  - a reload finds the saves in the page's storage, each with its previous generation, and a
    damaged one falls back to it,
  - the home screen looks like the desktop `shot` of the same moment: the two pictures are
    compared at a quarter of their size, and the share of cells whose colour differs by more
    than COLOR_TOLERANCE must stay under LAYOUT_TOLERANCE.
Prints one result line per check and 'N passed, N failed'."""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import websocket

# 300 animation frames of the page, as frames per second.
FPS_JS = """new Promise(r => { let n = 0; const t0 = performance.now();
    function f() { if (++n < 300) requestAnimationFrame(f); else r(n * 1000 / (performance.now() - t0)); }
    requestAnimationFrame(f); })"""
# The save files in the page's storage: the seven and the quests' chest.
SAVED_JS = "JSON.stringify(FS.readdir('/saves').filter(n => n.endsWith('.qorel') || n === 'chest.json'))"
SAVED_SORTED_JS = "JSON.stringify(FS.readdir('/saves').filter(n => n.endsWith('.qorel') || n === 'chest.json').sort())"
# The previous generations in the page's storage.
PREVIOUS_JS = "JSON.stringify(FS.readdir('/saves').filter(n => n.endsWith('.prev')).sort())"
# The account cut in half, as a crash inside a write that is not atomic would leave it, and stored.
DAMAGE_JS = """(() => { const b = FS.readFile('/saves/account.qorel');
    FS.writeFile('/saves/account.qorel', b.subarray(0, b.length >> 1));
    return new Promise(r => FS.syncfs(false, e => r(e ? String(e) : ''))); })()"""
# The page told that its tab was hidden (true) or shown again (false).
HIDE_JS = """(() => { const hidden = %s;
    Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: hidden ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange')); })()"""
COLOR_TOLERANCE = 48  # per channel, 0-255, on the averaged cells
LAYOUT_TOLERANCE = 0.25  # share of cells allowed to differ


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Browser:
    def __init__(self, chromium, profile):
        flags = ["--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--disable-dev-shm-usage", "--use-gl=angle", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--window-size=540,960", "--autoplay-policy=no-user-gesture-required",
                 "--remote-debugging-port=0", "--user-data-dir=" + profile, "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.proc = subprocess.Popen([chromium] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
                break
            time.sleep(0.1)
        port = open(port_file).read().split("\n")[0]
        import urllib.request
        for _ in range(100):
            try:
                targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port))
                page = next(t for t in targets if t["type"] == "page")
                break
            except Exception:
                time.sleep(0.1)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        # The phone's portrait page at the desktop window's size, so the canvas fills it.
        self.send("Emulation.setDeviceMetricsOverride", width=540, height=960, deviceScaleFactor=1, mobile=False)

    def send(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                return msg.get("result", {})
            self.note(msg)

    def note(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", "")) for a in msg["params"]["args"])
            self.console.append((time.time(), text))
        elif msg.get("method") == "Runtime.exceptionThrown":
            d = msg["params"]["exceptionDetails"]
            self.console.append((time.time(), "exception: " + str(d.get("exception", {}).get("description", d.get("text")))))

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.05, end - time.time()))
            try:
                self.note(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(30)

    def wait_console(self, prefix, timeout, since=0):
        end = time.time() + timeout
        while time.time() < end:
            for t, text in self.console[since:]:
                if text.startswith(prefix):
                    return t, text
            self.pump(0.2)
        return None, None

    def evaluate(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return r.get("result", {}).get("value")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def cells(path, size):
    """The picture averaged into size cells (ImageMagick), as rows of RGB."""
    out = subprocess.run(["convert", path, "-alpha", "off", "-resize", "%dx%d!" % size, "-depth", "8", "rgb:-"],
                         check=True, capture_output=True).stdout
    return [out[i:i + 3] for i in range(0, len(out), 3)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", default="build-web")
    ap.add_argument("--desktop", default="build/stackchef")
    ap.add_argument("--seed", default="7")
    ap.add_argument("--out", default="build-web/web-test")
    a = ap.parse_args()
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        print("web-test: no chromium on PATH (scripts/install-deps.sh --web installs it)")
        return 1
    os.makedirs(a.out, exist_ok=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=os.path.abspath(a.page)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    profile = tempfile.mkdtemp(prefix="stackchef-web-test-")
    results = []
    measures = []

    def check(name, ok, detail=""):
        results.append(ok)
        print("%s %s%s" % ("PASS" if ok else "FAIL", name, (": " + detail) if detail else ""))
        sys.stdout.flush()

    browser = Browser(chromium, profile)
    try:
        # The day: the bot plays it to its result.
        t0 = time.time()
        browser.send("Page.navigate", url=base + "?autoplay=1&seed=" + a.seed)
        t_start, _ = browser.wait_console("stackchef: first frame", 60)
        check("the page loads and draws", t_start is not None)
        # The frame rate while the bot plays (the game's own frames are the page's animation
        # frames), once the day's first recipe is out.
        t_recipe, _ = browser.wait_console("[info] Recipe Pattern:", 120)
        browser.pump(3)
        day_fps = browser.evaluate(FPS_JS)
        # A hidden tab pauses the day behind its pause popup (the bot then closes it and plays on).
        browser.evaluate(HIDE_JS % "true")
        t_pause, _ = browser.wait_console("stackchef: page hidden, the day is paused", 20)
        browser.evaluate(HIDE_JS % "false")
        browser.pump(0.8)  # the popup opens once the tab is back; the bot resumes a moment later
        browser.screenshot(os.path.join(a.out, "hidden-pause.png"))
        check("a hidden tab pauses the day", t_pause is not None)
        t_day, line = browser.wait_console("stackchef: day finished ", 600)
        t_day_seconds = (t_day - t_start) if t_day and t_start else None
        ok = False
        detail = "no day finished line"
        if line:
            try:
                r = json.loads(line[len("stackchef: day finished "):])
                ok = r["successfulCount"] > 0 and r["happyCount"] + r["normalCount"] + r["sadCount"] > 0
                detail = "%.1f s: %s" % (t_day - t0, json.dumps(r))
            except (ValueError, KeyError) as e:
                detail = "unreadable result: %s" % e
        check("the bot plays a day to its result", ok, detail)
        browser.pump(3)  # the day's saves and their flush
        saved = browser.evaluate(SAVED_JS)
        account = browser.evaluate("Array.from(FS.readFile('/saves/account.qorel')).join(',')")
        check("the day's saves are in the page's storage", bool(saved) and "account.qorel" in saved, saved or "")

        # A reload finds them.
        before = len(browser.console)
        t0 = time.time()
        browser.send("Page.navigate", url=base + "?seed=" + a.seed)
        t_start, _ = browser.wait_console("stackchef: first frame", 60, before)
        browser.pump(1)
        reloaded = browser.evaluate(SAVED_SORTED_JS)
        saved_sorted = json.dumps(sorted(json.loads(saved or "[]")), separators=(",", ":"))
        check("a reload finds the saves", reloaded == saved_sorted, "%s after %s" % (reloaded, saved_sorted))
        # And the game reads them: none is refused, and the account is the day's, not a new one.
        browser.pump(2)
        failed = [t for _, t in browser.console[before:] if "Load data fail" in t]
        again = browser.evaluate("Array.from(FS.readFile('/saves/account.qorel')).join(',')")
        check("the reloaded game reads its saves", not failed and again == account,
              "; ".join(failed) or ("" if again == account else "the account file changed on start"))

        # Export gives the seven files; a damaged import is refused and changes nothing; the
        # export itself imports.
        exported = browser.evaluate("stackchefSaves.exportText()") or ""
        files = json.loads(exported).get("files", {}) if exported else {}
        check("export holds the saves", sorted(files) == sorted(json.loads(saved or "[]")), ", ".join(sorted(files)))
        read_account = "Array.from(FS.readFile('/saves/account.qorel')).join(',')"
        account = browser.evaluate(read_account)
        damaged_docs = {
            "not JSON": exported[: len(exported) // 2],
            "a damaged account": json.dumps({"format": "stackchef-saves", "version": 1,
                                             "files": dict(files, **{"account.qorel": base64.b64encode(
                                                 b"\x00\x01\x00\x00\x00\xff\xff\xff\xff" * 20).decode()})}),
            "a stray file name": json.dumps({"format": "stackchef-saves", "version": 1,
                                             "files": dict(files, **{"../account.qorel": files.get("account.qorel", "")})}),
        }
        for what, doc in damaged_docs.items():
            message = browser.evaluate("stackchefSaves.importText(%s, false)" % json.dumps(doc))
            unchanged = browser.evaluate(read_account) == account
            check("an import of %s is refused and changes nothing" % what,
                  bool(message) and message.startswith("Import refused") and unchanged, message or "accepted")
        message = browser.evaluate("stackchefSaves.importText(%s, false)" % json.dumps(exported))
        check("the export imports again", message == "" and browser.evaluate(read_account) == account, message or "")

        # The previous generations: the day saved the account more than once, so the page keeps
        # account.qorel.prev (a copy, as the page's file system has no hard links), and a
        # damaged account falls back to it on the next start.
        prevs = json.loads(browser.evaluate(PREVIOUS_JS) or "[]")
        refused = [t for _, t in browser.console if "cannot keep the previous generation" in t]
        check("the saves keep their previous generation", "account.qorel.prev" in prevs and not refused,
              "; ".join(refused[:2]) or ", ".join(prevs))
        browser.evaluate(DAMAGE_JS)
        before = len(browser.console)
        browser.send("Page.navigate", url=base + "?seed=" + a.seed)
        browser.wait_console("stackchef: first frame", 60, before)
        t_back, _ = browser.wait_console(
            "[warning] Load data: account.qorel could not be loaded, using its previous generation "
            "account.qorel.prev", 20, before)
        check("a damaged save falls back to its previous generation", t_back is not None)

        # The home screen of a fresh player, beside the desktop's picture of the same moment.
        browser.evaluate("indexedDB.deleteDatabase('/saves')")
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        profile = tempfile.mkdtemp(prefix="stackchef-web-test-")
        browser = Browser(chromium, profile)
        t0 = time.time()
        browser.send("Page.navigate", url=base + "?seed=" + a.seed)
        t_start, _ = browser.wait_console("stackchef: first frame", 60)
        t_home, _ = browser.wait_console("stackchef: home screen", 90)
        # Times are measured and printed against their budgets, never asserted: the machine's
        # load decides them as much as the page.
        check("the first frame is drawn", t_start is not None)
        check("the home screen is reached", t_home is not None)
        if t_start and t_home:
            measures.append("first frame %.2f s (budget 3 s), home screen %.2f s (budget 5 s) after the page "
                            "started loading" % (t_start - t0, t_home - t0))
        browser.pump(4)
        web_png = os.path.join(a.out, "home-web.png")
        desk_png = os.path.join(a.out, "home-desktop.png")
        browser.evaluate("document.getElementById('tools').style.display='none'")
        browser.pump(0.3)
        browser.screenshot(web_png)
        data = tempfile.mkdtemp(prefix="stackchef-web-test-data-")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        shot = subprocess.run([a.desktop, "shot", "--scene", "HomeScreen", "--at", "4", "--seed", a.seed, "--data-dir", data,
                               "--out", desk_png], env=env, capture_output=True, text=True)
        shutil.rmtree(data, ignore_errors=True)
        if shot.returncode != 0:
            check("the home screen matches the desktop's", False, shot.stderr.strip())
        else:
            size = (27, 48)
            web, desk = cells(web_png, size), cells(desk_png, size)
            off = sum(1 for p, q in zip(web, desk) if max(abs(x - y) for x, y in zip(p, q)) > COLOR_TOLERANCE)
            share = off / len(web)
            check("the home screen matches the desktop's", share <= LAYOUT_TOLERANCE,
                  "%.1f%% of %dx%d cells differ by more than %d (allowed %.0f%%); %s, %s" % (
                      100 * share, size[0], size[1], COLOR_TOLERANCE, 100 * LAYOUT_TOLERANCE, web_png, desk_png))
        total = sum(os.path.getsize(os.path.join(a.page, f)) for f in ("index.html", "index.js", "index.wasm", "index.data"))
        check("everything the page loads is at most 25 MB", total <= 25 * 1024 * 1024, "%.1f MB" % (total / 1048576))
        measures.append("headless chromium (software GL) runs the bot's day at %.0f fps" % (day_fps or 0))
        if t_day_seconds:
            measures.append("the bot's day took %.1f s in the page" % t_day_seconds)
        for m in measures:
            print("web-test: " + m)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    passed = sum(results)
    print("%d passed, %d failed" % (passed, len(results) - passed))
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
