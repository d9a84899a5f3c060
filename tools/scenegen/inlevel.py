"""The windows a player meets during a level: settings (music, sounds and vibration switches, the skip,
the privacy options), the restart confirmation, rate-us, and the help of the first levels. Also their
open buttons in the HUD's top row and the pictures they use.

level_windows(objects, n) puts them into a level scene after windows.level_windows: the open buttons into
row 1 of the HUD's top area, left of the title (so they move with it, below the banner), the windows into
the windows' root.

Sizes are reference pixels of the 720 x 1280 canvas; y grows upwards.
"""
import math

from uikit import image, rect, ui
from windows import BLUE, GREEN, INK, ORANGE, WHITE, _inside_polygon, _png, _rgb, button, close_button, icon, label, window

# The rate-us window's link in the development environment (the device build opens the store page).
DEVELOPMENT_RATE_LINK = "https://vosk-parking.example/rate"

# Which level scenes teach, and what.
HELP = {
    1: "Tap a <b>bus</b> with a clear way out:\nit drives to a <color=#43a047><b>free slot</b></color>\nand the passengers of its colour board.",
    2: "Passengers board buses\nof <b>their own colour</b>.\nA <color=#43a047><b>full bus</b></color> leaves and frees its slot.",
    3: "A <b>garage</b> lets its buses out one by one.\n<color=#e53935><b>No free slot</b></color> and no match:\nthe level is lost.",
}

# --- Pictures ---------------------------------------------------------------------------------------

def _gear(x, y):
    dx, dy = x - 0.5, y - 0.5
    r = math.hypot(dx, dy)
    teeth = 8
    a = (math.atan2(dy, dx) / (2 * math.pi) * teeth) % 1.0
    outer = 0.47 if abs(a - 0.5) < 0.22 else 0.36
    if r > outer or r < 0.15:
        return (0.0, 0.0, 0.0, 0.0)
    return (1.0, 1.0, 1.0, 1.0)


def _restart_arrow(x, y):
    dx, dy = x - 0.5, 0.5 - y  # y up
    r = math.hypot(dx, dy)
    deg = math.degrees(math.atan2(dy, dx)) % 360
    # A ring open at the top right; its upper end carries an arrowhead pointing clockwise.
    if 0.25 < r < 0.38 and not (20 < deg < 80):
        return (1.0, 1.0, 1.0, 1.0)
    t = math.radians(80)
    cx, cy = 0.315 * math.cos(t), 0.315 * math.sin(t)
    nx, ny = math.cos(t), math.sin(t)  # away from the centre
    tx, ty = math.sin(t), -math.cos(t)  # clockwise
    head = [(cx + nx * 0.15, cy + ny * 0.15), (cx - nx * 0.15, cy - ny * 0.15), (cx + tx * 0.17, cy + ty * 0.17)]
    if _inside_polygon(dx, dy, head):
        return (1.0, 1.0, 1.0, 1.0)
    return (0.0, 0.0, 0.0, 0.0)


def _switch(on):
    track = _rgb("#43a047" if on else "#b0bec5")
    knob_x = 1.5 if on else 0.5

    def pixel(x, y):
        # The picture is twice as wide as high: work in units of its height.
        px, py = x * 2.0, y
        cx = min(max(px, 0.5), 1.5)
        if math.hypot(knob_x - px, 0.5 - py) < 0.36:
            return (1.0, 1.0, 1.0, 1.0)
        if math.hypot(cx - px, 0.5 - py) < 0.47:
            return track + (1.0,)
        return (0.0, 0.0, 0.0, 0.0)
    return pixel


PICTURES = {
    "gear": (96, 96, _gear),
    "restart": (96, 96, _restart_arrow),
    "switch_on": (128, 64, _switch(True)),
    "switch_off": (128, 64, _switch(False)),
}


def sprites():
    """Draws the pictures and returns their sprite entries for sprites.json."""
    entries = []
    for name, (w, h, pixel) in PICTURES.items():
        path = "sprites/%s.png" % name
        _png(path, w, h, pixel)
        entries.append({"name": name, "file": path})
    return entries


# --- The open buttons -------------------------------------------------------------------------------

def _hud_button(oid, name, x, picture):
    """A round button in row 1 of the HUD's top area (hud.py), x pixels from its left edge; the title has the
    middle of the row and the menu button its right end."""
    return ui(oid, name, rect((0, 1), pos=(x, -2), size=(76, 76), pivot=(0, 1)),
              [image(BLUE, "circle", cid=oid + "Img"), {"type": "Button", "id": oid + "Button"}],
              [icon(oid + "Icon", picture, (0, 0), (54, 54), name=name + "Icon")])


def open_buttons():
    return [_hud_button("stOpen", "SettingsOpen", 16, "gear"), _hud_button("rsOpen", "RestartOpen", 100, "restart")]


# --- The windows ------------------------------------------------------------------------------------

def settings_window():
    def switch_row(oid, name, title, y):
        return [label(oid + "Label", title, (-100, y), (300, 70), 40, INK),
                ui(oid, name, rect((0.5, 0.5), pos=(160, y), size=(150, 76)),
                   [image(WHITE, "switch_on", cid=oid + "Img"), {"type": "Button", "id": oid + "Button"}])]
    privacy = button("stPrivacy", "PrivacyOptions", (0, -290), (400, 64), "#00000000", [
        label("stPrivacyText", "<color=#1e88e5>Privacy options</color>", (0, 0), (400, 64), 32, bold=False)],
        cid="stPrivacyButton")
    privacy["components"].append({"type": "ConsentButton"})
    children = (
        [label("stTitle", "<b>SETTINGS</b>", (0, 300), (500, 80), 54, INK, bold=False)]
        + switch_row("stMusic", "MusicSwitch", "Music", 170)
        + switch_row("stSounds", "SoundsSwitch", "Sounds", 70)
        + switch_row("stVibration", "VibrationSwitch", "Vibration", -30)
        + [button("stSkip", "SkipLevel", (0, -165), (400, 100), ORANGE,
                  [label("stSkipText", "SKIP LEVEL", (0, 0), (380, 80), 44)], cid="stSkipButton"),
           privacy,
           close_button("stClose", "SettingsClose", (265, 345))])
    comp = {"type": "Settings", "_background": "@stBg", "_contentWindow": "@stContent", "_open": "@stOpenButton",
            "_close": "@stCloseButton", "_backSound": "@stMusicButton", "_sounds": "@stSoundsButton",
            "_vibration": "@stVibrationButton", "_skipButton": "@stSkipButton", "_buttonActive": "switch_on",
            "_buttonInactive": "switch_off"}
    return window("st", "SettingsWindow", comp, children, (600, 760))


def restart_window():
    children = [
        label("rsTitle", "RESTART", (0, 120), (480, 80), 54, INK),
        label("rsText", "Play this level <color=#e53935><b>again</b></color>?", (0, 20), (500, 60), 32, INK, bold=False),
        button("rsYes", "RestartYes", (0, -105), (320, 100), GREEN, [label("rsYesText", "YES", (0, 0), (280, 80), 48)],
               cid="rsYesButton"),
        close_button("rsClose", "RestartClose", (245, 175)),
    ]
    comp = {"type": "RestartWindow", "_background": "@rsBg", "_contentWindow": "@rsContent", "_open": "@rsOpenButton",
            "_close": "@rsCloseButton", "_yes": "@rsYesButton"}
    return window("rs", "RestartWindow", comp, children, (560, 420))


def rate_us_window():
    stars = [ui("ruStar%d" % k, "RateStar%d" % k, rect((0.5, 0.5), pos=(-200 + 100 * (k - 1), 10), size=(92, 92)),
                [image(WHITE, "star_gold", cid="ruStar%dImg" % k), {"type": "Button", "id": "ruStar%dButton" % k}])
             for k in range(1, 6)]
    children = [
        label("ruTitle", "RATE US", (0, 215), (480, 80), 54, INK),
        label("ruText", "Enjoying <b>Vosk Parking</b>?\nTap the stars to <color=#fb8c00><b>rate us</b></color>!",
              (0, 115), (540, 100), 32, INK, bold=False),
    ] + stars + [
        button("ruSubmit", "RateSubmit", (0, -150), (340, 100), GREEN,
               [label("ruSubmitText", "SUBMIT", (0, 0), (300, 80), 46)], cid="ruSubmitButton"),
        close_button("ruClose", "RateClose", (265, 245)),
    ]
    comp = {"type": "RateUsPanel", "_background": "@ruBg", "_contentWindow": "@ruContent",
            "_stars": ["@ruStar%dButton" % k for k in range(1, 6)], "_goldStar": "star_gold", "_defaultStar": "star_grey",
            "_submitButton": "@ruSubmitButton", "_close": "@ruCloseButton"}
    w = window("ru", "RateUsWindow", comp, children, (600, 560))
    w["components"].append({"type": "LinkButton", "_link": DEVELOPMENT_RATE_LINK})
    return w


def help_window(n):
    children = [
        label("hpTitle", "HOW TO PLAY", (0, 180), (500, 80), 54, INK),
        label("hpText", HELP[n], (0, 40), (560, 160), 30, INK, bold=False),
        button("hpOk", "HelpOk", (0, -150), (300, 100), GREEN, [label("hpOkText", "OK", (0, 0), (260, 80), 48)],
               cid="hpOkButton"),
    ]
    comp = {"type": "StartHelp", "_background": "@hpBg", "_contentWindow": "@hpContent", "_ok": "@hpOkButton"}
    return window("hp", "HelpWindow", comp, children, (600, 480))


def level_windows(objects, n):
    """Adds the open buttons and the windows to level scene `n` (its object list, returned)."""
    hud = next(o for o in objects if o.get("id") == "hud")
    children = hud["children"]
    next(c for c in children if c.get("id") == "hudTop")["children"] += open_buttons()
    windows_root = next(c for c in children if c.get("id") == "windows")
    windows_root["children"] += [settings_window(), restart_window(), rate_us_window()]
    if n in HELP:
        windows_root["children"].append(help_window(n))
    return objects
