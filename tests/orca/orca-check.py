"""Drives one real program with the keyboard while Orca runs, and checks what Orca says at each step.
Orca speaks, as on a learner's desktop: through speech-dispatcher and espeak-ng, into libao's null
device. Orca's debug log holds each utterance as "SPEECH OUTPUT: '...'" (its text may run over
several lines); Orca is started with that file line-buffered, so each utterance can be waited for
as it comes.
A program's page is read the same way in a browser: PROGRAM is then BROWSER:PAGE (chromium or
firefox, and the page's file), and the steps are those of the page (page_steps, in the words of the Orca that runs).
Usage: orca-check.py PROGRAM WORK-DIR   (with DISPLAY, the session bus and the accessibility bus up)"""
import os
import re
import subprocess
import sys
import time

from orca_steps import KEY_ECHO, PAGE_WORDS, STEPS, Never, page_steps

TIMEOUT = 15

program = sys.argv[1]
work = sys.argv[2]
browser, _, page = program.partition(":") if program.split(":")[0] in ("chromium", "firefox") else ("", "", "")
name = os.path.splitext(os.path.basename(page))[0] if browser else os.path.basename(program)
log_path = os.path.join(work, "orca.log")

# The page steps are in the words of the Orca that runs (its major release); one whose words the
# table does not hold makes the page checks say so and be skipped, not failed.
release = None
if browser:
    orca_version = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout.strip()
    major = re.search(r"(\d+)\.\d", orca_version)
    release = int(major.group(1)) if major else None
    if release not in PAGE_WORDS:
        print(f"SKIP: the page steps hold the words of Orca {', '.join(map(str, PAGE_WORDS))}; this is "
              f"{orca_version or 'an Orca with no version'}")
        sys.exit(77)
    why = PAGE_WORDS[release].get("skipped", {}).get((name, browser))
    if why:
        print(f"SKIP: {name} in {browser} with Orca {release}: {why}")
        sys.exit(77)
verbose = bool(os.environ.get("TABULO_ORCA_VERBOSE"))

# Orca as its own launcher starts it, but with the debug file opened line-buffered, and blind to
# the Orcas of other tests running beside it (each has its own buses and X server).
LAUNCHER = f"""
import builtins, runpy, sys
real_open = builtins.open
def line_buffered_open(file, mode='r', *args, **kwargs):
    if file == {log_path!r}:
        return real_open(file, mode, 1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_buffered_open
sys.argv = ['orca', '--debug-file', {log_path!r}]
launcher = runpy.run_path('/usr/bin/orca', run_name='orca_launcher')
main = launcher.get('main')
if main is None:
    runpy.run_path('/usr/bin/orca', run_name='__main__')
else:
    main.__globals__['otherOrcas'] = lambda: []
    sys.exit(main())
"""

env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"),
           XDG_RUNTIME_DIR=os.path.join(work, "run"))
children = []


def speech_on():
    """A speech-dispatcher of this check's own (its socket under its own runtime folder, so checks
    side by side do not share one), started by Orca's first words, speaking with espeak-ng into
    libao's null device: real synthesis, no sound card."""
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    os.makedirs(os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher"), exist_ok=True)
    with open(os.path.join(work, ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    with open(os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher", "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\n')


def speech_off():
    """Ends the speech-dispatcher Orca started for this check (it writes no pid file when spawned
    and would linger): the one whose socket lies in this check's own folder."""
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                args = cmdline.read().split(b"\0")
        except OSError:
            continue
        if args and args[0].endswith(b"speech-dispatcher") and any(work.encode() in a for a in args):
            try:
                os.kill(int(pid), 15)
            except OSError:
                pass


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


class Speech:
    """The utterances in Orca's log, read as they are written."""

    # What Orca speaks, and what it speaks as it reads on by itself (say all: at a page's load, each
    # piece logged with the object it comes from).
    START = re.compile(r"SPEECH OUTPUT: '|WEB SAY ALL: \[[^\n]*?\] '")
    # An utterance ends at a quote that ends its log line, after which Orca may log its voice; a
    # piece read on by itself, at a quote followed by where in its object it lies.
    END = re.compile(r"'\s*(?:\[?\{[^\n]*\}\]?)?\n")
    SAY_ALL_END = re.compile(r"' \(-?\d+--?\d+, current: -?\d+\)\n")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = ""
        self.heard = []
        self.log = ""

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        self.log += chunk
        text = self.partial + chunk
        while True:
            start = self.START.search(text)
            if not start:
                # The log is written line by line: a line not ended yet may hold a start.
                self.partial = text[text.rfind("\n") + 1:]
                break
            end = (self.SAY_ALL_END if start.group().startswith("WEB") else self.END).search(text, start.end())
            if not end:
                self.partial = text[start.start():]
                break
            utterance = text[start.end():end.start()].strip()
            text = text[end.end():]
            if verbose:
                print(f"    orca: {utterance!r}", flush=True)
            self.heard.append(utterance)

    def wait_log(self, pattern, what):
        """Waits until Orca's log has a line matching `pattern` (what it does, not what it says)."""
        regex = re.compile(pattern, re.M)
        end = time.time() + TIMEOUT
        while not regex.search(self.log):
            if time.time() > end:
                fail(f"{what}: Orca's log has no /{pattern}/")
            time.sleep(0.05)
            self.poll()

    def match(self, run, since):
        """Where a run of patterns is said after index `since`, each in an utterance after the one
        before (key echo skipped): the index after the last, with the named groups; else None."""
        groups = {}
        for pattern in run:
            regex = re.compile(pattern)
            for i in range(since, len(self.heard)):
                found = regex.search(self.heard[i]) if self.heard[i].lower() not in KEY_ECHO else None
                if found:
                    groups.update(found.groupdict())
                    since = i + 1
                    break
            else:
                return None
        return since, groups

    def wait_for(self, runs, since, what, kept=None):
        """Waits until one of the runs of patterns is said after index `since`; returns the index
        after it and keeps its named groups in `kept`."""
        end = time.time() + TIMEOUT
        while True:
            self.poll()
            for run in runs:
                found = self.match(run, since)
                if found:
                    if kept is not None:
                        kept.update(found[1])
                    return found[0]
            if time.time() > end:
                said = [u for u in self.heard[since:] if u.lower() not in KEY_ECHO]
                wanted = " or ".join("/" + "/ then /".join(run) + "/" for run in runs)
                fail(f"{what}: Orca did not say {wanted}; it said {said}")
            time.sleep(0.05)


def start(args, **kwargs):
    child = subprocess.Popen(args, **kwargs)
    children.append(child)
    return child


def window_of(pid):
    end = time.time() + TIMEOUT
    # A browser's window belongs to a process of its own, found by its class.
    by = ["--class", browser] if browser else ["--pid", str(pid)]
    while time.time() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", *by],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.05)
    fail(f"no visible window of {name}")


def start_browser():
    """The page in Debian's browser with its accessibility bridge on, in a fresh profile, as a
    learner opens it from the file manager."""
    url = "file://" + os.path.abspath(page)
    profile = os.path.join(work, "profile")
    os.makedirs(profile)
    benv = dict(env, GNOME_ACCESSIBILITY="1", MOZ_ENABLE_WAYLAND="0")
    if browser == "chromium":
        # As root chromium runs only without its sandbox; --test-type keeps that from showing a bar.
        sandbox = ["--no-sandbox", "--test-type"] if os.geteuid() == 0 else []
        args = ["chromium", *sandbox, "--force-renderer-accessibility", "--no-first-run",
                "--no-default-browser-check", "--disable-gpu", "--password-store=basic",
                f"--user-data-dir={profile}", "--window-size=900,700", f"--app={url}"]
    else:
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for pref, value in {"browser.shell.checkDefaultBrowser": "false",
                                "browser.aboutwelcome.enabled": "false",
                                "datareporting.policy.dataSubmissionEnabled": "false",
                                "toolkit.telemetry.reportingpolicy.firstRun": "false",
                                "browser.startup.homepage_override.mstone": '"ignore"',
                                "browser.startup.page": "0",
                                "browser.newtabpage.enabled": "false",
                                "accessibility.force_disabled": "0"}.items():
                prefs.write(f"user_pref({pref!r}, {value});\n".replace("'", '"'))
        args = [os.environ.get("TABULO_FIREFOX", "firefox-esr"), "--no-remote", "--new-instance",
                "--profile", profile, url]
    return start(args, env=benv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    if os.environ.get("TABULO_ORCA_KEEP_LOG"):
        import atexit, shutil
        atexit.register(lambda: shutil.copy(log_path, os.environ["TABULO_ORCA_KEEP_LOG"]))
    speech = Speech(log_path)
    speech_on()
    start([sys.executable, "-c", LAUNCHER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard = speech.wait_for([[r"Screen reader on"]], 0, "Orca starting")

    if browser:
        app = start_browser()
    else:
        app = start([program], env=dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    window = window_of(app.pid)
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    # A browser takes only keys of the real keyboard (XTEST), given to the window that has focus.
    target = [] if browser else ["--window", window]
    steps = page_steps(release)[name] if browser else STEPS[name]

    # Orca 48 takes a page's load after the focus events that came before it: keys pressed as soon
    # as the first focus is read go before the load, and Orca, meeting it then, reads the whole page
    # from wherever focus has got to, in browse mode (the digits next typed are its heading keys).
    # A learner hears the first words out; the check waits for Orca to have taken the load.
    if browser and release >= 48:
        speech.wait_log(r"Processing document:load-complete", f"{name} in {browser} loading")

    kept = {}
    # A step may name the browsers it is for (what one reads unreliably is left to the other).
    steps = [step[:2] for step in steps if len(step) < 3 or browser in step[2]]
    for number, (keys, expected) in enumerate(steps, 1):
        keys = [key.format(**kept) for key in keys]
        what = f"{name}{' in ' + browser if browser else ''} step {number} ({' '.join(keys) or 'start'})"
        if verbose:
            print(what)
        for key in keys:
            if key.startswith("type:"):
                subprocess.run(["xdotool", "type", *target, key[5:]], check=True)
            else:
                subprocess.run(["xdotool", "key", *target, key], check=True)
        # What the step must not say, in this browser.
        never = [re.compile(e) for e in expected if isinstance(e, Never) and (not e.browsers or browser in e.browsers)]
        expected = [e for e in expected if not isinstance(e, Never)]
        said = []
        step_from = heard
        for expectation in expected:
            # One pattern, or a tuple of runs of them: each Orca release's wording of the same.
            runs = expectation if isinstance(expectation, tuple) else ([expectation],)
            runs = [[re.sub(r"\{([A-Za-z_]\w*)\}", lambda m: re.escape(kept[m.group(1)]), pattern)
                     for pattern in run] for run in runs]
            before = heard
            heard = speech.wait_for(runs, heard, what, kept)
            said += [u for u in speech.heard[before:heard] if u.lower() not in KEY_ECHO]
        for utterance in speech.heard[step_from:heard]:
            for pattern in never:
                if pattern.search(utterance):
                    fail(f"{what}: Orca said {utterance!r}, which it must not here (/{pattern.pattern}/); "
                         f"it said {said}")
        print(f"ok {what}: {' | '.join(said)}")
    # Orca's words for the last step may be followed by more; what is kept is up to here.
    if app.poll() is not None:
        fail(f"{name} ended with status {app.returncode}")
    speech.poll()
    if "Speech Dispatcher service failed" in speech.log or "SpawnError" in speech.log:
        fail("Orca could not speak: speech-dispatcher did not start")


try:
    main()
finally:
    speech_off()
    for child in reversed(children):
        child.terminate()
    for child in reversed(children):
        try:
            child.wait(timeout=5)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
