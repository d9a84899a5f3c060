"""The level screen's power-ups: the Sort and Shuffle buttons at the bottom of the screen with their
counter badges, the power-up panel that sells one use for coins or an advert with its two notices, and
the unlock window that gives a power-up once, with the layer its icon flies on. Also their pictures.

level_powerups(objects) puts them into a level scene already holding the windows (windows.level_windows):
the buttons under the input blocker, the panel and the unlock window among the windows, and the unlock
window's own blocker with the flying icon's layer above the wallet, under the black fade.

Sizes are reference pixels of the 720 x 1280 canvas; y grows upwards.
"""
import math

from uikit import full_rect, image, rect, text, ui
from windows import (BLUE, GREEN, INK, RED, WHITE, _disabler, _inside_polygon, _png, _rgb, at, button, close_button,
                     icon, label, window)

BUTTON = 128  # the power-up buttons' size
BAR_Y = 112  # their centres, up from the bottom edge: the level's field leaves the bottom 190 pixels to them
NAVY = "#031f71ff"  # the explanations' colour, as their own colour tags say

# --- Pictures ---------------------------------------------------------------------------------------

CLEAR = (0.0, 0.0, 0.0, 0.0)

# Block letters for the titles, 5 x 7 cells.
GLYPHS = {
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
}


def _rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = max(abs(x - cx) - (hw - r), 0), max(abs(y - cy) - (hh - r), 0)
    return (qx * qx + qy * qy) ** 0.5 <= r


def _passengers(x, y, scale=1.0, grey=False):
    """Three passengers in a row, sorted by colour: what Sort does to the queue."""
    colours = ["#e53935", "#43a047", "#1e88e5"] if not grey else ["#bdbdbd", "#9e9e9e", "#bdbdbd"]
    for k, cx in enumerate((0.25, 0.5, 0.75)):
        cy = 0.5
        head = ((x - cx) ** 2 + (y - (cy - 0.16 * scale)) ** 2) ** 0.5
        if head < 0.07 * scale:
            return _rgb("#ffcc80" if not grey else "#e0e0e0") + (1.0,)
        if _rounded_box(x, y, cx, cy + 0.06 * scale, 0.075 * scale, 0.15 * scale, 0.06 * scale):
            return _rgb(colours[k]) + (1.0,)
    return None


def _arrow_arc(x, y, cx, cy, r, width, start, end):
    """A ring segment from angle `start` to `end` (degrees, counter-clockwise, y up) with a head at `end`."""
    dx, dy = x - cx, cy - y
    d = (dx * dx + dy * dy) ** 0.5
    a = math.degrees(math.atan2(dy, dx)) % 360
    lo, hi = start % 360, end % 360
    inside = (lo <= a <= hi) if lo <= hi else (a >= lo or a <= hi)
    if inside and abs(d - r) <= width / 2:
        return True
    e = math.radians(end)
    tip = (cx + r * math.cos(e + 0.45), cy - r * math.sin(e + 0.45))
    base1 = (cx + (r + width * 1.3) * math.cos(e), cy - (r + width * 1.3) * math.sin(e))
    base2 = (cx + (r - width * 1.3) * math.cos(e), cy - (r - width * 1.3) * math.sin(e))
    return _inside_polygon(x, y, [tip, base1, base2])


def _bus(x, y, body, window_colour):
    if _rounded_box(x, y, 0.5, 0.5, 0.2, 0.13, 0.05):
        if _rounded_box(x, y, 0.5, 0.46, 0.16, 0.05, 0.02):
            return _rgb(window_colour) + (1.0,)
        return _rgb(body) + (1.0,)
    for wx in (0.38, 0.62):
        if ((x - wx) ** 2 + (y - 0.64) ** 2) ** 0.5 < 0.045:
            return _rgb("#212121") + (1.0,)
    return None


def _shuffle(x, y, grey=False):
    """A vehicle between two turning arrows: what Shuffle does to the lot."""
    arrows = "#fb8c00" if not grey else "#bdbdbd"
    if _arrow_arc(x, y, 0.5, 0.5, 0.34, 0.07, 30, 150) or _arrow_arc(x, y, 0.5, 0.5, 0.34, 0.07, 210, 330):
        return _rgb(arrows) + (1.0,)
    return _bus(x, y, "#8e24aa" if not grey else "#9e9e9e", "#263238" if not grey else "#e0e0e0")


def _lock(x, y):
    if _rounded_box(x, y, 0.5, 0.6, 0.16, 0.13, 0.03):
        if ((x - 0.5) ** 2 + (y - 0.58) ** 2) ** 0.5 < 0.035 or _rounded_box(x, y, 0.5, 0.64, 0.015, 0.04, 0.01):
            return _rgb("#5d4037") + (1.0,)
        return _rgb("#ffca28") + (1.0,)
    d = ((x - 0.5) ** 2 + (y - 0.47) ** 2) ** 0.5
    if y < 0.5 and 0.075 <= d <= 0.12:
        return _rgb("#ffca28") + (1.0,)
    return None


def _tile(face, rim, picture):
    """A button's face: a rounded tile with a picture on it."""
    def pixel(x, y):
        if not _rounded_box(x, y, 0.5, 0.5, 0.48, 0.48, 0.16):
            return CLEAR
        p = picture(x, y)
        if p:
            return p
        return _rgb(rim if not _rounded_box(x, y, 0.5, 0.47, 0.42, 0.41, 0.12) else face) + (1.0,)
    return pixel


def _locked(picture):
    return lambda x, y: _lock(x, y) or picture(x, y)


def _title(word, band, edge):
    """A title ribbon with the word in block letters."""
    cols = len(word) * 6 - 1
    cell_w, cell_h = 0.86 / cols, 0.62 / 7

    filled = {(cx, cy) for cx in range(cols) for cy in range(7)
              if cx % 6 < 5 and GLYPHS[word[cx // 6]][cy][cx % 6] == "#"}
    white, dark, fill, rim = _rgb("#ffffff") + (1.0,), _rgb(edge) + (1.0,), _rgb(band) + (1.0,), _rgb(edge) + (1.0,)
    grow = 0.32  # the letters' dark edge, in cells

    def pixel(x, y):
        gx, gy = (x - 0.07) / cell_w, (y - 0.19) / cell_h
        cx, cy = math.floor(gx), math.floor(gy)
        if (cx, cy) in filled:
            return white
        fx, fy = gx - cx, gy - cy
        near_x = (-1 if fx < grow else 1 if fx > 1 - grow else 0)
        near_y = (-1 if fy < grow else 1 if fy > 1 - grow else 0)
        if (near_x or near_y) and ((cx + near_x, cy) in filled or (cx, cy + near_y) in filled or
                                   (cx + near_x, cy + near_y) in filled):
            return dark
        if _rounded_box(x, y, 0.5, 0.5, 0.49, 0.46, 0.2):
            return fill if _rounded_box(x, y, 0.5, 0.5, 0.46, 0.4, 0.17) else rim
        return CLEAR
    return pixel


def _pictures():
    sort = lambda x, y: _passengers(x, y, 1.2)  # noqa: E731
    shuffle = _shuffle
    return {
        # name: (width, height, pixel)
        "powerup_sort": (128, 128, _tile("#fff3e0", "#ffb74d", sort)),
        "powerup_shuffle": (128, 128, _tile("#fff3e0", "#ffb74d", shuffle)),
        "powerup_sort_locked": (128, 128, _tile("#eeeeee", "#9e9e9e", _locked(lambda x, y: _passengers(x, y, 1.2, True)))),
        "powerup_shuffle_locked": (128, 128, _tile("#eeeeee", "#9e9e9e", _locked(lambda x, y: _shuffle(x, y, True)))),
        "powerup_sort_icon": (160, 160, lambda x, y: _passengers(x, y, 1.3) or CLEAR),
        "powerup_shuffle_icon": (160, 160, lambda x, y: _shuffle(x, y) or CLEAR),
        "powerup_sort_title": (384, 96, _title("SORT", "#43a047", "#1b5e20")),
        "powerup_shuffle_title": (512, 96, _title("SHUFFLE", "#1e88e5", "#0d47a1")),
    }


def sprites():
    """Draws the pictures and returns their sprite entries for sprites.json."""
    entries = []
    for name, (w, h, pixel) in _pictures().items():
        path = "sprites/%s.png" % name
        _png(path, w, h, pixel, n=2)  # 2 x 2 samples: smooth enough, and the script stays quick
        entries.append({"name": name, "file": path})
    return entries


# --- The level screen's buttons ----------------------------------------------------------------------

def _power_button(oid, name, x, sprite, caption):
    badge = ui(oid + "Badge", name + "Badge", at((50, 50), (52, 52)), [image(RED, "circle", raycast=False, cid=oid + "BadgeImg")], [
        ui(oid + "Count", name + "Count", at((0, 1), (52, 52)), [text("1", 30, WHITE, bold=True, cid=oid + "CountText")])])
    caption_label = ui(oid + "Caption", name + "Caption", at((0, -84), (220, 36)), [text(caption, 28, WHITE, bold=True)])
    r = rect((0.5, 0.5), pos=(x, 0), size=(BUTTON, BUTTON))
    r["id"] = oid + "Rect"
    return ui(oid, name, r, [image(WHITE, sprite, cid=oid + "Img"), {"type": "Button", "id": oid + "Button"}],
              [badge, caption_label])


def power_buttons():
    """The bar at the bottom of the level screen."""
    return ui("pwBar", "PowerUpButtons", rect((0.5, 0), pos=(0, BAR_Y), size=(440, BUTTON)), [], [
        _power_button("pwSort", "SortButton", -110, "powerup_sort", "SORT"),
        _power_button("pwShuffle", "ShuffleButton", 110, "powerup_shuffle", "SHUFFLE"),
    ])


# --- The panel -------------------------------------------------------------------------------------

def _notice(oid, name, pos, colour):
    return ui(oid, name, at(pos, (500, 84)), [image(colour, "pill", raycast=False)], [
        ui(oid + "Text", name + "Text", at((0, 0), (480, 70)), [text("", 36, WHITE, bold=True, cid=oid + "TextC")])])


def power_up_panel():
    children = [
        ui("puTitle", "PowerUpTitle", at((0, 275), (480, 80)), [text("SORT", 58, INK, bold=True, cid="puTitleC")]),
        ui("puIcon", "PowerUpIcon", at((0, 115), (220, 220)), [image(WHITE, "powerup_sort_icon", raycast=False, cid="puIconImg")]),
        ui("puInfo", "PowerUpInfo", at((0, -55), (520, 110)), [text("", 34, INK, cid="puInfoC")]),
        button("puCoins", "PowerUpCoins", (-130, -215), (230, 96), GREEN, [
            icon("puCoinsIcon", "coin", (-70, 0), (56, 56)),
            label("puCoinsText", "100", (25, 0), (130, 80), 44, cid="puCoinsTextC"),
        ], cid="puCoinsButton"),
        button("puAd", "PowerUpAd", (130, -215), (230, 96), BLUE, [
            icon("puAdIcon", "ad_active", (-65, 0), (60, 60), cid="puAdIconImg", name="PowerUpAdIcon"),
            label("puAdText", "FREE", (30, 0), (130, 80), 40),
        ], cid="puAdButton"),
        close_button("puClose", "PowerUpClose", (265, 315)),
        _notice("puNoCoins", "PowerUpNotEnoughCoins", (0, -312), "#c62828ff"),
    ]
    comps = [
        {"type": "PowerUpUIManager", "id": "powerUpUI",
         "_sortButton": "@pwSortButton", "_shuffleButton": "@pwShuffleButton",
         "_sortButtonImage": "@pwSortImg", "_shuffleButtonImage": "@pwShuffleImg",
         "_sortNormalSprite": "powerup_sort", "_shuffleNormalSprite": "powerup_shuffle",
         "_sortDisabledSprite": "powerup_sort_locked", "_shuffleDisabledSprite": "powerup_shuffle_locked",
         "_sortBackCounter": "@pwSortBadgeImg", "_shuffleBackCounter": "@pwShuffleBadgeImg",
         "_sortCounter": "@pwSortCountText", "_shuffleCounter": "@pwShuffleCountText",
         "_panel": "@puContent", "_background": "@puBg", "_title": "@puTitleC", "_info": "@puInfoC",
         "_icon": "@puIconImg", "_playerSortSprite": "powerup_sort_icon", "_carShuffleSprite": "powerup_shuffle_icon",
         "_useWithCoinsButton": "@puCoinsButton", "_useWithCoinsButtonText": "@puCoinsTextC",
         "_useWithAdsButton": "@puAdButton", "_closeButton": "@puCloseButton",
         "_notEnoughCoinsPopup": "@puNoCoins", "_notEnoughCoinsText": "@puNoCoinsTextC",
         "_noSortPopup": "@puNoSort", "_noSortText": "@puNoSortTextC",
         "_powerUpsManager": "@powerUpsManager", "_effects": "@powerUpEffects"},
        {"type": "PowerUpsManager", "id": "powerUpsManager", "_uiManager": "@powerUpUI", "_effects": "@powerUpEffects",
         "_buttonDisabler": "@puDisabler", "_rewardedImage": "@puAdIconImg"},
    ]
    panel = window("pu", "PowerUpPanel", comps[0], children, (600, 720), [dict(_disabler(), id="puDisabler")])
    panel["components"].append(comps[1])
    return panel


def no_sort_notice():
    """Shown over the level screen itself, above the buttons."""
    return _notice("puNoSort", "NothingToSort", (0, -350), "#37474fee")


# --- The unlock window -----------------------------------------------------------------------------

def unlock_window():
    children = [
        ui("ulTitle", "UnlockTitle", at((0, 330), (440, 110)), [image(WHITE, "powerup_sort_title", raycast=False, cid="ulTitleImg")]),
        label("ulNew", "NEW POWER-UP!", (0, 222), (480, 60), 38, INK),
        ui("ulIcon", "UnlockIcon", at((0, 45), (230, 230)),
           [image(WHITE, "powerup_sort_icon", raycast=False, cid="ulIconImg")]),
        ui("ulInfo", "UnlockInfo", at((0, -130), (520, 110)), [text("", 34, INK, cid="ulInfoC")]),
        button("ulGet", "UnlockGet", (0, -260), (340, 100), GREEN, [label("ulGetText", "GET IT", (0, 0), (300, 80), 46)],
               cid="ulGetButton"),
    ]
    # The icon's rectangle is what flies: give it an id of its own.
    children[2]["components"][0]["id"] = "ulIconRect"
    comp = {"type": "UnlockPowerUp", "_contentWindow": "@ulContent", "_background": "@ulBg", "_title": "@ulTitleImg",
            "_playerSortTitle": "powerup_sort_title", "_carShuffleTitle": "powerup_shuffle_title", "_info": "@ulInfoC",
            "_icon": "@ulIconImg", "_playerSortSprite": "powerup_sort_icon", "_carShuffleSprite": "powerup_shuffle_icon",
            "_get": "@ulGetButton", "_iconRect": "@ulIconRect", "_sortButtonRect": "@pwSortRect",
            "_shuffleButtonRect": "@pwShuffleRect", "_newParentForIcon": "@ulFlightRect", "_inputBlock": "@ulBlock",
            "_powerUpsManager": "@powerUpsManager"}
    return window("ul", "UnlockPowerUpWindow", comp, children, (600, 700))


def flight_layer():
    """The unlock window's own input blocker and, above it, the layer the icon flies on."""
    flight = rect((0, 0), (1, 1), (0, 0), (0, 0))
    flight["id"] = "ulFlightRect"
    return [
        ui("ulBlock", "UnlockInputBlocker", full_rect(), [image("#00000000")], active=False),
        ui("ulFlight", "UnlockFlight", flight),
    ]


def level_powerups(objects):
    """Puts the power-ups into a level scene's object list (returned)."""
    hud = next(o for o in objects if o.get("id") == "hud")
    children = hud["children"]
    blocker_at = next(i for i, c in enumerate(children) if c.get("id") == "blocker")
    children[blocker_at:blocker_at] = [power_buttons(), no_sort_notice()]
    windows_root = next(c for c in children if c.get("id") == "windows")
    windows_root["children"][0:0] = [power_up_panel(), unlock_window()]
    fade_at = next(i for i, c in enumerate(children) if c.get("id") == "fade")
    children[fade_at:fade_at] = flight_layer()
    return objects
