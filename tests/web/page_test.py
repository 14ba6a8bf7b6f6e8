"""The page in headless Chromium, with real input, against the headless player's pictures.
   /usr/bin/python3 tests/web/page_test.py REPO BUILD_DIR   (./test.sh runs it after the web build)"""
import json
import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402

REPO, BUILD = sys.argv[1], sys.argv[2]
del sys.argv[1:3]
PAGE = os.path.join(REPO, 'build-web', 'web')
ESCAPE = os.path.join(BUILD, 'app', 'escape')
PRESSES = os.path.join(BUILD, 'tests', 'escape_web_presses')
STAGE_W, STAGE_H = 1066, 600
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
    """The headless player's picture (a PIL image) at the end of the script."""
    script = write('shot.play', script_text)
    shot = os.path.join(WORK, 'shot.png')
    store = store or os.path.join(WORK, 'shot.store.json')
    subprocess.run([ESCAPE, '--headless', script, '--store', store, '--random', 'seed:7', '--screenshot', shot],
                   check=True, stdout=subprocess.DEVNULL)
    return Image.open(shot).convert('RGB')


def steps(script_text):
    """The script's waits and presses as stage points (tests/web/presses.cpp)."""
    out = subprocess.run([PRESSES, write('steps.play', script_text)], check=True, capture_output=True, text=True)
    return [line.split() for line in out.stdout.splitlines()]


def fit(w, h):
    """app/frontend's fitStage: the stage's rectangle in a w x h canvas."""
    if w * STAGE_H <= h * STAGE_W:
        fw, fh = w, min(h, round(STAGE_H * w / STAGE_W))
    else:
        fw, fh = min(w, round(STAGE_W * h / STAGE_H)), h
    return (w - fw) // 2, (h - fh) // 2, fw, fh


def differences(driver, picture, mask=None):
    """Canvas pixels of the stage that differ from the picture's pixel they show, outside mask
    (a box of stage pixels), and whether the bars are black."""
    w, h, data = browser.canvas(driver)
    x0, y0, fw, fh = fit(w, h)
    px = picture.load()
    wrong = 0
    for j in range(fh):
        sy = j * STAGE_H // fh
        for i in range(fw):
            sx = i * STAGE_W // fw
            if mask and mask[0] <= sx < mask[2] and mask[1] <= sy < mask[3]:
                continue
            k = ((y0 + j) * w + x0 + i) * 4
            if tuple(data[k:k + 3]) != px[sx, sy]:
                wrong += 1
    bars = [(0, 0)] if y0 > 0 or x0 > 0 else []
    bars_black = all(data[(y * w + x) * 4:(y * w + x) * 4 + 3] == b'\0\0\0' for x, y in bars)
    return wrong, bars_black


def changed_box(a, b, grow=3):
    """The box of stage pixels where two pictures differ (the level's clock), grown a little."""
    box = None
    pa, pb = a.load(), b.load()
    for y in range(STAGE_H):
        for x in range(STAGE_W):
            if pa[x, y] != pb[x, y]:
                box = [x, y, x + 1, y + 1] if box is None else [min(box[0], x), min(box[1], y),
                                                               max(box[2], x + 1), max(box[3], y + 1)]
    if box:
        box = [box[0] - grow, box[1] - grow, box[2] + grow, box[3] + grow]
    return box


def css_point(driver, x, y):
    """A stage point as CSS pixels from the canvas's centre (where selenium's offsets start)."""
    w, h, ratio, cw, ch = driver.execute_script(
        'var c = document.getElementById("canvas"); return [c.width, c.height, c.width / c.clientWidth,'
        ' c.clientWidth, c.clientHeight]')
    x0, y0, fw, fh = fit(w, h)
    cx = (x0 + (x + 0.5) * fw / STAGE_W) / ratio
    cy = (y0 + (y + 0.5) * fh / STAGE_H) / ratio
    return int(cx - cw / 2), int(cy - ch / 2)


def wait_game_at(driver, ms):
    """Until the game's own clock reads ms. A page that stalls holds its clock back (the window's
    catch-up rule), so a sleep on the wall clock could press before a screen or a slide is there."""
    browser.wait_for(driver, 'return escape.clockMs() >= arguments[0]', ms, timeout=30 + ms / 1000,
                     what='the game clock at %.0f ms' % ms)


def wait_game_ms(driver, ms):
    wait_game_at(driver, driver.execute_script('return escape.clockMs()') + ms)


def when_it_reaches(driver, x, y, clip):
    """Until a press at stage point (x, y) reaches clip (the hit test finds it or something inside
    it), as a player waits for what they mean to press to stand there."""
    reach = ('var h = escape.hitAt(arguments[0], arguments[1]);'
             'return h === arguments[2] || h.indexOf(arguments[2] + ".") === 0')
    try:
        browser.wait_for(driver, reach, x, y, clip, timeout=10)
    except AssertionError:
        hit = driver.execute_script('return escape.hitAt(arguments[0], arguments[1])', x, y)
        raise AssertionError('a press at (%g, %g) reaches %r, not %s' % (x, y, hit, clip)) from None


def click(driver, x, y):
    """A real mouse click at stage point (x, y), the pointer moved there at once."""
    dx, dy = css_point(driver, x, y)
    canvas = driver.find_element('id', 'canvas')
    ActionChains(driver, duration=0).move_to_element_with_offset(canvas, dx, dy).click().perform()


def tap(driver, x, y):
    """A real one-finger tap at stage point (x, y)."""
    dx, dy = css_point(driver, x, y)
    cw, ch = driver.execute_script('var c = document.getElementById("canvas"); return [c.clientWidth, c.clientHeight]')
    point = [{'x': cw / 2 + dx, 'y': ch / 2 + dy}]
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': point})
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def play(driver, script_text, press=click):
    """The script's waits on the game's clock and its presses as real input (press: click or tap)."""
    for step in steps(script_text):
        if step[0] == 'wait':
            wait_game_ms(driver, float(step[1]))
        elif step[0] == 'press':
            x, y = float(step[1]), float(step[2])
            when_it_reaches(driver, x, y, step[3])
            press(driver, x, y)
        elif step[0] == 'tap':
            press(driver, float(step[1]), float(step[2]))
        elif step[0] == 'key':
            ActionChains(driver).send_keys('\ue00c').perform()  # Escape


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
        clock = changed_box(shot, later)
        self.assertIsNotNone(clock, 'the level clock should move between the two pictures')
        self.assertLess((clock[2] - clock[0]) * (clock[3] - clock[1]), STAGE_W * STAGE_H // 50)
        # a page taller than the stage's shape: bars above and below
        with browser.served(PAGE) as url, browser.chromium(800, 700) as driver:
            started(driver, url)
            play(driver, script)
            wrong, bars = differences(driver, shot, clock)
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
            wait_game_at(driver, 100 * 1000 / 30 + 1500)
            self.assertEqual(driver.execute_script('return localStorage.getItem("Keepsake.bad")'), '{not json')
            self.assertIsNone(driver.execute_script('return localStorage.getItem("Keepsake")'))
            self.assertTrue(any('Keepsake.bad' in line for line in browser.console(driver)))
            self.assertEqual(differences(driver, title)[0], 0)

    def test_a_seeded_keepsake_is_used_and_kept_after_a_reload(self):
        seeded = {'selectCnt': 7, 'gameScore1': 1234, 'timeCount1': 40}
        store = write('seeded.json', json.dumps(seeded))
        select = headless('frames 100\nwait 1000\npress root.play_btn\nwait 1500\n', store)
        fresh = headless('frames 100\nwait 1000\npress root.play_btn\nwait 1500\n')
        self.assertNotEqual(list(select.getdata()), list(fresh.getdata()), 'the seeded store should show')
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
            play(driver, 'frames 100\nwait 1000\npress root.play_btn\nwait 1500\n', press=tap)
            self.assertEqual(differences(driver, select)[0], 0, 'the level select should show')


if __name__ == '__main__':
    unittest.main(verbosity=2)
