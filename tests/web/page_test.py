"""The page in headless Chromium, with real input, against the headless player's pictures.
   /usr/bin/python3 tests/web/page_test.py REPO BUILD_DIR   (./test.sh runs it after the web build)"""
import base64
import contextlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

REPO, BUILD = sys.argv[1], sys.argv[2]
del sys.argv[1:3]
PAGE = os.path.join(REPO, 'build-web', 'web')
ESCAPE = os.path.join(BUILD, 'app', 'escape')
PRESSES = os.path.join(BUILD, 'tests', 'escape_web_presses')
STAGE_W, STAGE_H = browser.STAGE_W, browser.STAGE_H
WORK = tempfile.mkdtemp(prefix='escape-web-test-')


def read(path):
    with open(path) as f:
        return f.read()


def write(name, text):
    path = os.path.join(WORK, name)
    with open(path, 'w') as f:
        f.write(text)
    return path


def headless(script_text, store=None):
    """The headless player's picture at the end of the script, as a function of the size it is drawn
    at (width, height): a PIL image, made once a size."""
    made = {}

    def shot(size=(STAGE_W, STAGE_H)):
        if size not in made:
            script = write('shot.play', script_text)
            png = os.path.join(WORK, 'shot.png')
            # every picture starts from the store as given (or none), whatever an earlier one saved
            kept = os.path.join(WORK, 'shot.store.json')
            if os.path.exists(kept):
                os.remove(kept)
            if store:
                shutil.copyfile(store, kept)
            subprocess.run([ESCAPE, '--headless', script, '--store', kept, '--random', 'seed:7', '--screenshot', png,
                            '--screenshot-size', '%dx%d' % size], check=True, stdout=subprocess.DEVNULL)
            made[size] = Image.open(png).convert('RGB')
        return made[size]
    return shot


def steps(script_text):
    """The script's waits and presses as stage points (tests/web/presses.cpp)."""
    out = subprocess.run([PRESSES, write('steps.play', script_text)], check=True, capture_output=True, text=True)
    return [line.split() for line in out.stdout.splitlines()]


def differences(driver, picture, mask=None):
    """Canvas pixels of the stage that differ from the picture (headless, drawn at the size the page
    shows the stage at) outside mask (a function of that size giving a box of its pixels), and
    whether the bars are black."""
    w, h, data = browser.canvas(driver)
    x0, y0, fw, fh = browser.fit(w, h)
    px = picture((fw, fh)).load()
    box = mask((fw, fh)) if mask else None
    wrong = 0
    for j in range(fh):
        for i in range(fw):
            if box and box[0] <= i < box[2] and box[1] <= j < box[3]:
                continue
            k = ((y0 + j) * w + x0 + i) * 4
            if tuple(data[k:k + 3]) != px[i, j]:
                wrong += 1
    bars = [(0, 0)] if y0 > 0 or x0 > 0 else []
    bars_black = all(data[(y * w + x) * 4:(y * w + x) * 4 + 3] == b'\0\0\0' for x, y in bars)
    return wrong, bars_black


def changed_box(a, b, grow=3):
    """The box of pixels where two pictures of one size differ (the level's clock), grown a little."""
    box = None
    pa, pb = a.load(), b.load()
    for y in range(a.size[1]):
        for x in range(a.size[0]):
            if pa[x, y] != pb[x, y]:
                box = [x, y, x + 1, y + 1] if box is None else [min(box[0], x), min(box[1], y),
                                                               max(box[2], x + 1), max(box[3], y + 1)]
    if box:
        box = [box[0] - grow, box[1] - grow, box[2] + grow, box[3] + grow]
    return box


def play(driver, script_text, press=browser.click):
    browser.play(driver, steps(script_text), press)


def started(driver, url):
    driver.get(url)
    browser.wait_for(driver, 'return window.escape && window.escape.firstFrameMs', what='the first frame')


def level2_walkthrough():
    """Level 2's walkthrough, reached as a player reaches it (into_level2.play's strip paging)."""
    lines = read(os.path.join(REPO, 'tests', 'scripts', 'level2_walkthrough.play')).splitlines()
    at = lines.index('press root..levl2')
    into = read(os.path.join(REPO, 'tests', 'web', 'into_level2.play')).splitlines()
    return '\n'.join(into[:-1] + lines[at + 1:]) + '\n'


class Desktop(unittest.TestCase):
    def test_mouse_from_title_into_level_2_shows_the_players_picture(self):
        script = read(os.path.join(REPO, 'tests', 'web', 'into_level2.play'))
        shot = headless(script)
        later = headless(script + 'wait 11000\n')
        clock = changed_box(shot(), later())
        self.assertIsNotNone(clock, 'the level clock should move between the two pictures')
        self.assertLess((clock[2] - clock[0]) * (clock[3] - clock[1]), STAGE_W * STAGE_H // 50)
        # a page taller than the stage's shape: bars above and below
        with browser.served(PAGE) as url, browser.chromium(800, 700) as driver:
            started(driver, url)
            play(driver, script)
            wrong, bars = differences(driver, shot, lambda size: changed_box(shot(size), later(size)))
            self.assertEqual(wrong, 0, 'canvas pixels unlike the headless picture')
            self.assertTrue(bars)
            stats = driver.execute_script('return escape.frameStats()')
            self.assertGreater(stats['frames'], 100)

    def test_a_bad_keepsake_is_kept_aside_and_the_game_starts(self):
        title = headless('frames 100\nwait 1500\n')
        with browser.served(PAGE) as url, browser.chromium(1066, 600) as driver:
            driver.get(url)
            driver.execute_script('localStorage.setItem("Keepsake", "{not json")')
            started(driver, url)
            browser.wait_game_at(driver, 100 * 1000 / 30 + 1500)
            self.assertEqual(driver.execute_script('return localStorage.getItem("Keepsake.bad")'), '{not json')
            self.assertIsNone(driver.execute_script('return localStorage.getItem("Keepsake")'))
            self.assertTrue(any('Keepsake.bad' in line for line in browser.console(driver)))
            self.assertEqual(differences(driver, title)[0], 0)

    def test_a_seeded_keepsake_is_used_and_kept_after_a_reload(self):
        seeded = {'selectCnt': 7, 'gameScore1': 1234, 'timeCount1': 40}
        store = write('seeded.json', json.dumps(seeded))
        select = headless('frames 100\nwait 1000\npress root.play_btn\nwait 1500\n', store)
        fresh = headless('frames 100\nwait 1000\npress root.play_btn\nwait 1500\n')
        self.assertNotEqual(list(select().getdata()), list(fresh().getdata()), 'the seeded store should show')
        with browser.served(PAGE) as url, browser.chromium(900, 500) as driver:
            driver.get(url)
            driver.execute_script('localStorage.setItem("Keepsake", arguments[0])', json.dumps(seeded))
            for _ in range(2):  # the load, and a reload
                started(driver, url)
                # the seeded unlock count opens tiles a new game keeps closed
                play(driver, 'frames 100\nwait 1000\npress root.play_btn\nwait 1500\n')
                self.assertEqual(differences(driver, select)[0], 0, 'the level select unlike the seeded store\'s')
                self.assertEqual(json.loads(driver.execute_script('return localStorage.getItem("Keepsake")')), seeded)

    def test_a_level_finished_with_real_presses_is_kept_after_a_reload(self):
        with browser.served(PAGE) as url, browser.chromium(900, 500) as driver:
            driver.get(url)
            driver.execute_script('localStorage.setItem("Keepsake", arguments[0])', json.dumps({'selectCnt': 5}))
            started(driver, url)
            play(driver, level2_walkthrough())
            kept = json.loads(driver.execute_script('return localStorage.getItem("Keepsake")'))
            self.assertGreater(kept.get('gameScore2', 0), 0)
            self.assertEqual(kept['selectCnt'], 5)
            # after a reload the level select opens the tiles of the kept unlock count, and the store
            # holds the score as it was written
            select = 'frames 100\nwait 1000\npress root.play_btn\nwait 1500\n'
            picture = headless(select, write('finished.json', json.dumps(kept)))
            started(driver, url)
            play(driver, select)
            self.assertEqual(differences(driver, picture)[0], 0, 'the level select unlike the kept unlock count\'s')
            self.assertEqual(json.loads(driver.execute_script('return localStorage.getItem("Keepsake")')), kept)


class Phone(unittest.TestCase):
    def test_a_tap_on_play_shows_the_level_select(self):
        select = headless('frames 100\nwait 1000\npress root.play_btn\nwait 1500\n')
        with browser.served(PAGE) as url, browser.chromium(740, 360, phone=True) as driver:
            started(driver, url)
            play(driver, 'frames 100\nwait 1000\npress root.play_btn\nwait 1500\n', press=browser.tap)
            self.assertEqual(differences(driver, select)[0], 0, 'the level select should show')


# Every buffer the page starts and every source it stops, recorded before the page's own script runs
LISTEN_TO_THE_MUSIC = """
window.started = []; window.stopped = 0; window.sources = [];
var start = AudioBufferSourceNode.prototype.start, stop = AudioBufferSourceNode.prototype.stop;
AudioBufferSourceNode.prototype.start = function () {
  var b = this.buffer, channels = [];
  for (var c = 0; c < b.numberOfChannels; ++c) channels.push(Array.from(b.getChannelData(c).subarray(0, 64)));
  window.started.push({channels: b.numberOfChannels, frames: b.length, rate: b.sampleRate, samples: channels});
  window.sources.push(this);
  return start.apply(this, arguments);
};
AudioBufferSourceNode.prototype.stop = function () { window.stopped++; return stop.apply(this, arguments); };
"""


def float_wav(rate, frames):
    """A WAV of 32-bit float samples, two channels: a ramp on the left, its negative on the right."""
    left = [(i % 100) / 100.0 - 0.5 for i in range(frames)]
    data = b''.join(struct.pack('<ff', v, -v) for v in left)
    fmt = struct.pack('<HHIIHH', 3, 2, rate, rate * 8, 8, 32)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body, left


@contextlib.contextmanager
def page_with_music(wav):
    """The built page, its settings naming wav (bytes) as the music: the files written into the
    page's data before its main runs."""
    folder = tempfile.mkdtemp(prefix='escape-web-music-', dir=WORK)
    for name in os.listdir(PAGE):
        if name != 'index.html':
            os.symlink(os.path.join(PAGE, name), os.path.join(folder, name))
    settings = json.loads(read(os.path.join(REPO, 'app', 'settings.json')))
    settings['music'] = 'theme.wav'
    hook = """<script>
  Module.onRuntimeInitialized = function () {
    var bytes = function (b64) { return Uint8Array.from(atob(b64), function (c) { return c.charCodeAt(0); }); };
    Module.FS_unlink('/share/escape/settings.json');
    Module.FS_createDataFile('/share/escape', 'settings.json', bytes('%s'), true, true);
    Module.FS_createDataFile('/share/escape', 'theme.wav', bytes('%s'), true, true);
  };
</script>
<script async src="escape.js"></script>""" % (base64.b64encode(json.dumps(settings).encode()).decode(),
                                               base64.b64encode(wav).decode())
    html = read(os.path.join(PAGE, 'index.html'))
    assert '<script async src="escape.js"></script>' in html
    with open(os.path.join(folder, 'index.html'), 'w') as f:
        f.write(html.replace('<script async src="escape.js"></script>', hook))
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Music(unittest.TestCase):
    def test_the_named_file_else_the_tone_plays_until_deactivation(self):
        wav, left = float_wav(8000, 800)
        tone = {'channels': 1, 'rate': 22050, 'frames': int(0.36 * 22050) * 4}  # app/frontend/tone.cpp's loop
        named = {'channels': 2, 'rate': 8000, 'frames': 800, 'left': left[:64], 'right': [-v for v in left[:64]]}
        for name, folder, want in [('the tone', contextlib.nullcontext(PAGE), tone),
                                   ('the named file', page_with_music(wav), named)]:
            with self.subTest(name), folder as page, browser.served(page) as url, \
                    browser.chromium(1066, 600) as driver:
                driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': LISTEN_TO_THE_MUSIC})
                started(driver, url)
                browser.wait_for(driver, 'return window.started.length', what='the music started')
                # (headless Chromium lets audio out before any gesture, so the first press's part in
                # it cannot be seen here)
                browser.wait_for(driver, 'return window.sources[0].context.state === "running"',
                                 what='the music playing')
                got = driver.execute_script('return window.started[0]')
                self.assertEqual((got['channels'], got['rate'], got['frames']),
                                 (want['channels'], want['rate'], want['frames']))
                if 'left' in want:
                    for have, expected in [(got['samples'][0], want['left']), (got['samples'][1], want['right'])]:
                        self.assertEqual(len(have), len(expected))
                        for a, b in zip(have, expected):
                            self.assertAlmostEqual(a, b, places=6)
                self.assertEqual(driver.execute_script('return window.stopped'), 0)
                # the page blurred deactivates the app, which stops the music
                driver.execute_script('window.dispatchEvent(new FocusEvent("blur"))')
                browser.wait_for(driver, 'return window.stopped >= window.started.length', what='the music stopped')

    def test_a_named_file_that_does_not_decode_stops_the_start_and_says_why(self):
        with page_with_music(b'RIFF\x04\x00\x00\x00WAVE') as page, browser.served(page) as url, \
                browser.chromium(1066, 600) as driver:
            driver.get(url)
            said, end = [], time.time() + 20
            while not said and time.time() < end:  # the console's lines come once each
                said = [line for line in browser.console(driver) if 'cannot read the music' in line]
                time.sleep(0.1)
            self.assertTrue(said, 'the console should say the music cannot be read')
            self.assertIn('theme.wav', said[0])
            self.assertFalse(driver.execute_script('return window.escape.firstFrameMs'), 'the game should not start')


if __name__ == '__main__':
    unittest.main(verbosity=2)
