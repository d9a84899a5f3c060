"""The presentation helpers and the developers' tools in the scenes, with the pictures they use:

  - the loading scene: the passengers' picture sequence (on the first launch's background), the
    pointer picture (CursorManager) and the game's frame-rate overlay, both kept across scenes from here;
  - the level scenes: the tutorial hand of the first levels, the menu panel with the free-coins button
    (its button at the right of the HUD's top area), camera-facing garage labels and the screenshot key;
  - the diagnostics scene: a test scene that holds the framework's frame-rate overlay. The player never
    reaches it; it is the one scene a run loads only when asked, so its overlay never piles up.

The overlays and the screenshot key act only in the development environment (see the README).
"""
import math

import layout
import puzzle
from uikit import full_rect, image, rect, text, ui
from windows import BLUE, GREEN, INK, PANEL, RED, WHITE, _inside_polygon, _rgb, at, button, draw_sprites, icon, label

CLEAR = (0.0, 0.0, 0.0, 0.0)
PASSENGER_COLORS = ["#e53935", "#1e40af", "#fdd835", "#43a047"]
HAND_FRAMES = 4
POINTER_FRAMES = 3
DIAGNOSTICS_SCENE = "scenes/diagnostics.json"


# --- Pictures ---------------------------------------------------------------------------------------

def _round_box(x, y, x0, y0, x1, y1, r):
    """Distance outside a rounded box (0 or less inside)."""
    qx = max(x0 + r - x, 0, x - (x1 - r))
    qy = max(y0 + r - y, 0, y - (y1 - r))
    return math.hypot(qx, qy) - r


def _hand_pixel(press):
    """A hand pointing down, its fingertip at the bottom centre; `press` (0..1) pushes it down and
    shows a ring where the fingertip lands."""
    skin, edge, cuff = _rgb("#ffcc80"), _rgb("#4e342e"), _rgb("#1e88e5")
    dy = 0.07 * press

    def pixel(x, y):
        ring = abs(math.hypot(x - 0.5, (y - 0.93) * 2.2) - (0.12 + 0.22 * press))
        yy = y - dy
        parts = [
            (_round_box(x, yy, 0.43, 0.50, 0.57, 0.90, 0.07), skin),   # the pointing finger
            (_round_box(x, yy, 0.30, 0.28, 0.74, 0.62, 0.08), skin),   # the palm with folded fingers
            (_round_box(x, yy, 0.22, 0.36, 0.36, 0.52, 0.07), skin),   # the thumb
            (_round_box(x, yy, 0.33, 0.06, 0.71, 0.28, 0.03), cuff),   # the sleeve
        ]
        for d, colour in parts:
            if d <= 0.0:
                return colour + (1.0,)
        if min(d for d, _ in parts) <= 0.035:
            return edge + (1.0,)
        if press > 0.0 and ring < 0.025:
            return (1.0, 1.0, 1.0, 0.85 * (1.0 - 0.5 * press))
        return CLEAR
    return pixel


def _passenger_pixel(colour):
    body = _rgb(colour)
    head, edge = _rgb("#ffcc80"), _rgb("#263238")

    def pixel(x, y):
        dh = math.hypot(x - 0.5, y - 0.24) - 0.15
        db = _round_box(x, y, 0.3, 0.44, 0.7, 0.95, 0.16)
        if dh <= 0.0:
            return head + (1.0,)
        if db <= 0.0:
            return body + (1.0,)
        if min(dh, db) <= 0.03:
            return edge + (1.0,)
        return CLEAR
    return pixel


def _pointer_pixel(click):
    """An arrow with its tip at the top left; `click` (0 at rest, else 1..) adds a spreading ring."""
    arrow = [(0.06, 0.04), (0.06, 0.78), (0.26, 0.6), (0.4, 0.92), (0.52, 0.86), (0.38, 0.56), (0.64, 0.56)]
    ink, fill = _rgb("#212121"), _rgb("#ffffff")

    def grown(x, y, g):
        return any(_inside_polygon(x + dx, y + dy, arrow) for dx in (-g, 0, g) for dy in (-g, 0, g))

    def pixel(x, y):
        if _inside_polygon(x, y, arrow):
            return fill + (1.0,)
        if grown(x, y, 0.04):
            return ink + (1.0,)
        if click and abs(math.hypot(x - 0.06, y - 0.04) - 0.18 * click) < 0.05:
            return _rgb("#ffca28") + (0.9,)
        return CLEAR
    return pixel


def _pictures():
    out = {}
    for k in range(HAND_FRAMES):
        out["tutorial_hand_%d" % k] = (96, _hand_pixel(math.sin(math.pi * k / HAND_FRAMES)))
    for i, colour in enumerate(PASSENGER_COLORS):
        out["passenger_%d" % i] = (96, _passenger_pixel(colour))
    out["pointer"] = (32, _pointer_pixel(0))
    for k in range(POINTER_FRAMES):
        out["pointer_click_%d" % k] = (32, _pointer_pixel(k + 1))
    return out


def sprites():
    """Draws the pictures and returns their sprite entries for sprites.json."""
    return draw_sprites(_pictures())


# --- Loading scene ----------------------------------------------------------------------------------

def _passengers_sequence():
    """Three passengers fading in over the first launch's background and changing places."""
    places = [ui("paxImage%d" % i, "Passenger %d" % (i + 1), at(((i - 1) * 150, 0), (130, 130)),
                 [image(WHITE, "passenger_%d" % i, raycast=False, cid="paxImage%dC" % i)]) for i in range(3)]
    return ui("passengers", "PassengersAnimation", rect((0.5, 0.42), size=(480, 160)),
              [{"type": "CanvasGroup", "id": "paxGroup"},
               {"type": "UIFader", "id": "paxFader", "_fadingCanvas": "@paxGroup"},
               {"type": "PassengersAnimation", "_fader": "@paxFader",
                "images": ["@paxImage%dC" % i for i in range(3)],
                "_passengerSprites": ["passenger_%d" % i for i in range(len(PASSENGER_COLORS))]}], places)


def _fps_overlay(oid, component_type, order):
    """A frame-rate overlay at the bottom left: the last measurement and the running average."""
    def line(lid, caption, y, cid):
        return ui(lid, caption, rect((0, 0), pos=(16, y), size=(220, 34), pivot=(0, 0)), [], [
            ui(lid + "Caption", "Caption", rect((0, 0), pos=(0, 0), size=(80, 34), pivot=(0, 0)),
               [text(caption, 24, "#ffeb3bff", align="MiddleLeft", bold=True)]),
            ui(lid + "Value", "Value", rect((0, 0), pos=(80, 0), size=(140, 34), pivot=(0, 0)),
               [text("", 24, "#ffeb3bff", align="MiddleLeft", bold=True, cid=cid)]),
        ])
    return {"id": oid, "name": "FPSOverlay", "components": [
        {"type": "Canvas", "sortingOrder": order}, full_rect(),
        {"type": component_type, "_text": "@%sFps" % oid, "_averageText": "@%sAvg" % oid}],
        "children": [line(oid + "Now", "FPS", 54, "%sFps" % oid), line(oid + "Average", "AVG", 16, "%sAvg" % oid)]}


def _cursor():
    return {"id": "cursor", "name": "CursorManager", "components": [
        {"type": "CursorManager", "_defaultFrame": "pointer",
         "_frames": ["pointer_click_%d" % k for k in range(POINTER_FRAMES)], "_cursorOffset": [2, 1],
         "_animationDuration": 0.3}]}


def loading_scene(objects):
    """Adds the helpers to the loading scene's object list (returned)."""
    canvas = next(o for o in objects if o.get("id") == "canvas")
    start_bg = next(c for c in canvas["children"] if c.get("id") == "startBg")
    start_bg.setdefault("children", []).append(_passengers_sequence())
    return objects + [_cursor(), _fps_overlay("fps", "FPSAnalyser", 100)]


# --- Level scenes -----------------------------------------------------------------------------------

def _vehicles(level):
    """The lot's free-standing vehicles: (copy id, seats, cells, facing, (x, z)), in lot order."""
    cols, rows = level["cols"], level["rows"]
    out, index = [], 0
    for item in level["lot"]:
        if item[0] == "G":
            _, _facing, _col, _row, queue, door = item
            index += len(queue) + (1 if door else 0)
            continue
        facing, col, row, seats = item
        index += 1
        cells = puzzle.cells_of(facing, col, row, seats)
        out.append(("v%d" % index, seats, cells, facing, puzzle.footprint_center(cols, rows, cells)))
    return out


def _blocked_cells(level):
    """Cells taken by garages and the vehicles standing at their doors: they never clear here."""
    cells = set()
    for item in level["lot"]:
        if item[0] == "G":
            _, facing, col, row, queue, door = item
            cells.update(puzzle.garage_cells_of(facing, col, row))
            if door:
                cells.update(puzzle.door_cells(facing, col, row, puzzle.VEHICLES[door][1]))
    return cells


def _is_clear(vehicle, standing, fixed, level):
    step = {"U": (0, 1), "D": (0, -1), "L": (-1, 0), "R": (1, 0)}[vehicle[3]]
    taken = set(fixed)
    for other in standing:
        if other is not vehicle:
            taken.update(other[2])
    front = max(vehicle[2], key=lambda c: c[0] * step[0] + c[1] * step[1])
    c = (front[0] + step[0], front[1] + step[1])
    while 0 <= c[0] < level["cols"] and 0 <= c[1] < level["rows"]:
        if c in taken:
            return False
        c = (c[0] + step[0], c[1] + step[1])
    return True


def _tutorial_order(level, seats_wanted):
    """Three vehicles to tap in turn, each with a clear way out once the ones before it have gone.
    seats_wanted: the seats of each, or None for any; the first clear vehicle that blocks another comes
    first then, so that the second tap shows a way out opening. None when no such order exists."""
    fixed = _blocked_cells(level)
    vehicles = _vehicles(level)

    def search(standing, picked):
        if len(picked) == 3:
            return picked
        want = seats_wanted[len(picked)] if seats_wanted else None
        clear = [v for v in standing if _is_clear(v, standing, fixed, level) and (want is None or v[1] == want)]
        if not seats_wanted and not picked:
            # First one whose leaving frees a vehicle that was stuck, then that vehicle.
            def frees(v):
                rest = [o for o in standing if o is not v]
                return sum(1 for o in rest if not _is_clear(o, standing, fixed, level) and _is_clear(o, rest, fixed, level))
            clear.sort(key=lambda v: -frees(v))
        elif not seats_wanted and len(picked) == 1:
            before = picked + standing
            clear.sort(key=lambda v: _is_clear(v, before, fixed, level))
        for v in clear:
            found = search([o for o in standing if o is not v], picked + [v])
            if found:
                return found
        return None
    return search(vehicles, [])


# Per level: the seats of the vehicles to point at (None: any), the first text, then the texts after the
# first, second and third taps (the hand's _carTXT, _busTXT and _vanTXT).
TUTORIALS = {
    1: (None, "Tap a vehicle whose way out is clear",
        "Its way is free now: tap it", "Passengers board vehicles of their colour",
        "Full vehicles drive away. Empty the lot to win!"),
    2: ((4, 10, 6), "Tap the car",
        "A car seats 4. Now the bus", "A bus seats 10. Now the van", "A van seats 6"),
}
HAND_HEIGHT = 1.3  # above the ground, over a vehicle's roof


def _tutorial(n, level):
    spec = TUTORIALS.get(n)
    if not spec:
        return []
    seats_wanted, first, car, bus, van = spec
    order = _tutorial_order(level, seats_wanted)
    if not order:
        return []
    points = [{"id": "tutorialPoint%d" % i, "name": "TutorialPoint %d" % (i + 1),
               "position": [round(v[4][0], 4), HAND_HEIGHT, round(v[4][1], 4)]} for i, v in enumerate(order)]
    # The hand faces the camera; its fingertip (the picture's bottom centre) is at the point.
    hand = {"id": "tutorialHand", "name": "TutorialHand", "position": points[0]["position"], "children": [
        {"id": "handCanvas", "name": "HandCanvas", "position": [0, 1.1, 0], "components": [
            {"type": "Canvas", "renderMode": "WorldSpace"},
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [2.3, 2.3]},
            {"type": "UILookAt"}],
            "children": [ui("handImage", "HandImage", full_rect(),
                            [image(WHITE, "tutorial_hand_0", raycast=False, cid="handImageC")])]}]}
    # The text lies flat below the lot, where the camera reads it, under the middle of the screen; the
    # level's framing leaves room for it above the power-up buttons (layout.py).
    bottom = layout.lot_bottom(level)
    screen_x = layout.camera(level, hint=True)[0][0]
    # Texts come in whole world units: the label is laid out at twice its size and scaled by half.
    info = {"id": "tutorialInfo", "name": "TutorialInfo", "position": [screen_x, 0.05, round(bottom - layout.HINT_Z, 3)],
            "scale": [0.5, 0.5, 0.5], "components": [
        {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [2 * layout.HINT_SIZE[0], 2 * layout.HINT_SIZE[1]]},
        {"type": "BillBoard"}],
        "children": [ui("tutorialInfoBack", "Back", full_rect(), [image("#00000080", "pill", raycast=False)]),
                     ui("tutorialInfoText", "Text", full_rect(),
                        [text(first, 1, bold=True, cid="tutorialInfoTextC")])]}
    helper = {"id": "tutorial", "name": "Tutorial", "components": [
        {"type": "HelperService", "_points": ["@" + p["id"] for p in points],
         "_vehicleColliders": ["@" + v[0] for v in order], "_handIcon": "@tutorialHand",
         "_handIconImage": "@handImageC", "_frames": ["tutorial_hand_%d" % k for k in range(HAND_FRAMES)],
         "_animationDuration": 0.8, "_info": "@tutorialInfoTextC", "_carTXT": car, "_busTXT": bus, "_vanTXT": van}],
        "children": points + [hand, info]}
    return [helper]


def _menu_open_button():
    bars = [ui("menuBar%d" % i, "Bar", at((0, 18 - 18 * i), (40, 7)), [image(WHITE, "pill", raycast=False)])
            for i in range(3)]
    # In row 1 of the HUD's top area, at its right end (hud.py).
    return ui("menuOpen", "MenuOpen", rect((1, 1), pos=(-16, -2), size=(76, 76), pivot=(1, 1)),
              [image(BLUE, "circle"), {"type": "Button", "onClick": [{"target": "@menuProcess", "method": "OpenShop"}]}],
              bars)


def _menu_panel():
    """The menu panel, hidden at rest; it slides up from below the screen and back down."""
    close = button("menuClose", "MenuClose", (225, 125), (76, 76), RED, [label("menuCloseX", "X", (0, 2), (76, 76), 40)],
                   sprite="circle")
    close["components"][-1]["onClick"] = [{"target": "@menuProcess", "method": "CloseShop"}]
    free_coins = button("menuFreeCoins", "MenuFreeCoins", (0, -70), (400, 110), GREEN, [
        icon("menuFreeCoinsAd", "ad_active", (-130, 0), (70, 70)),
        label("menuFreeCoinsText", "+50", (10, 0), (140, 80), 50),
        icon("menuFreeCoinsCoin", "coin", (115, 0), (64, 64)),
    ], cid="menuFreeCoinsButton")
    free_coins["components"].append({"type": "FreeCoinsAdButton", "freeCoinsForAd": "@menuFreeCoinsButton"})
    panel = ui("menuPanel", "MenuPanel", at((0, 60), (540, 350)), [image(PANEL, "panel")],
               [label("menuTitle", "MENU", (0, 110), (400, 80), 52, INK),
                label("menuFreeCoinsHint", "Free coins for an advert", (0, 40), (460, 50), 30, INK, bold=False),
                free_coins, close], active=False)
    # The slide sits beside the panel, not on it: the hidden panel is not created until it first shows, and
    # the slide reads where the panel rests when it is created.
    return ui("menu", "Menu", full_rect(),
              [{"type": "ShopUIProcess", "id": "menuProcess", "_shopAnimation": "@menuSlide", "_shopObject": "@menuPanel"},
               {"type": "VerticalUIAnimation", "id": "menuSlide", "_rectTransform": "@menuPanel",
                "_animationDuration": 0.25, "_animationDurationOut": 0.2,
                "_slideFromPosition": [0, -1000], "awayPosition": [0, -1000]}],
              [panel])


def _face_camera(objects):
    """Garage labels turn to the camera every frame, however it is framed."""
    def visit(o):
        comps = o.get("components", [])
        if any(c.get("type") == "Canvas" and c.get("renderMode") == "WorldSpace" for c in comps) and o.get("name") == "Label":
            comps.append({"type": "UILookAt"})
        for child in o.get("children", []):
            visit(child)
    for o in objects:
        visit(o)


def level_scene(n, level, objects):
    """Adds the helpers to a level scene's object list (returned), after the windows are in."""
    _face_camera(objects)
    hud = next(o for o in objects if o.get("id") == "hud")
    children = hud["children"]
    next(c for c in children if c.get("id") == "hudTop")["children"].append(_menu_open_button())
    windows_at = next(i for i, c in enumerate(children) if c.get("id") == "windows")
    children.insert(windows_at + 1, _menu_panel())
    screenshot = {"id": "screenshot", "name": "Screenshot",
                  "components": [{"type": "Screenshot", "path": "screenshots/", "size": 1}]}
    return objects + _tutorial(n, level) + [screenshot]


# --- Diagnostics scene ------------------------------------------------------------------------------

def diagnostics_scene(write):
    """A test scene for the developers: the framework's frame-rate overlay over a plain background."""
    objects = [
        {"id": "camera", "name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographic": True, "backgroundColor": "#263238ff"}]},
        {"id": "canvas", "name": "DiagnosticsCanvas", "components": [{"type": "Canvas"}, full_rect()], "children": [
            ui("title", "Title", rect((0.5, 0.6), size=(640, 120)), [text("Diagnostics", 60, bold=True)]),
        ]},
        _fps_overlay("pelmFps", "PelmFPSAnalyser", 101),
    ]
    write(DIAGNOSTICS_SCENE, {"objects": objects})
