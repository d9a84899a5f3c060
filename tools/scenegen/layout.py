"""Where the playing field's parts stand around the lot, and the camera that frames them.

World units, y up, z away from the camera. From the camera outwards: the lot (puzzle.py), the road, the
raised deck of parking slots, and the passenger queue on its pavement.
  - The road has two lanes, and the slots' entry points lie on them, the lane alternating from slot to
    slot: a full vehicle backs out of its slot onto the road, turns along it and drives off the screen to
    the left (the exit point) instead of across the grass in front of the other slots; two neighbours
    that leave together (one boarding run often fills both) take different lanes instead of one line.
    Vehicles that leave the lot by a side drive up to the near lane (the road line) and turn toward
    their slot.
  - The queue's first leg runs along the back of the deck with its head at the left; its second leg comes
    back down the right side of the deck and the road, toward the camera, on a pavement that keeps
    every colour of passenger (green ones too) clear of the grass. Both legs then stand as near the camera
    as the slots, with room between passengers, where a leg running away from the camera would shrink
    and crowd the queue's back end.
  - The camera looks down at CAMERA_PITCH with a narrow field of view, from a distance found per level so
    that the field fills the screen between the HUD's top area and the power-up buttons at the bottom
    (hud.FIELD_TOP, hud.FIELD_BOTTOM): across the width where the level is wide enough, else its height.
    A level that teaches with a hint line under the lot has that line framed too, so that it stays clear
    of the power-up buttons.
"""
import math

import hud
from shapes import box

CELL = 1.5
GRID_TOP = 3.0
LOT_MARGIN = 0.9
LOT_TOP = GRID_TOP + LOT_MARGIN

LANE = 1.3
ROAD_NEAR_EDGE = LOT_TOP
ROAD_Z = ROAD_NEAR_EDGE + LANE / 2          # the road line (the near lane's middle)
FAR_LANE_Z = ROAD_NEAR_EDGE + LANE * 1.5    # the far lane's middle
ROAD_FAR_EDGE = ROAD_NEAR_EDGE + 2 * LANE
ROAD_MIDDLE_Z = ROAD_NEAR_EDGE + LANE       # between the lanes: the exit point
ROAD_LEFT_END = -40.0

DECK_Y = 0.5
DECK_DEPTH = 4.8
SLOT_STOP_Z = ROAD_FAR_EDGE + DECK_DEPTH / 2
SLOT_SPACING = 1.65
SLOT_LENGTH = 4.5   # holds the bus
DECK_MARGIN = 1.4   # beside the end slots: room for a vehicle turning as it backs out onto the road

QUEUE_Z = ROAD_FAR_EDGE + DECK_DEPTH + 0.7   # the first leg, behind the deck
QUEUE_BACK_Z = LOT_TOP + 0.4                 # the second leg's near end, beside the road's end
PAVEMENT = 1.1

# The hint line of the teaching levels lies flat under the lot: its middle HINT_Z below the lot's bottom
# edge, HINT_SIZE across and deep.
HINT_Z = 1.2
HINT_SIZE = (11.0, 1.4)

CAMERA_PITCH = 56.0
CAMERA_FOV = 30.0   # vertical, degrees
SCREEN = (720, 1280)


def lot_half_width(level):
    return CELL * level["cols"] / 2.0 + LOT_MARGIN


def lot_bottom(level):
    return GRID_TOP - CELL * level["rows"] - LOT_MARGIN


def slot_count(level):
    return level["slots"] + level.get("locked", 0)


def deck_width(level):
    return slot_count(level) * SLOT_SPACING + 2 * DECK_MARGIN


def queue_side_x(level):
    """The x of the queue's second leg: clear of the deck and of vehicles driving up the lot's side."""
    return max(deck_width(level) / 2 + PAVEMENT / 2, lot_half_width(level) + 1.1)


def entry_z(slot_index):
    """The lane a slot's entry point lies on: the far lane for the first slot, then alternating."""
    return FAR_LANE_Z if slot_index % 2 == 0 else ROAD_Z


def pick_point(level):
    return [round(-deck_width(level) / 2 + DECK_MARGIN, 4), 0.0, QUEUE_Z]


def spawn_point(level):
    return [round(queue_side_x(level), 4), 0.0, QUEUE_BACK_Z]


# --- The camera -------------------------------------------------------------------------------------

def _basis():
    a = math.radians(CAMERA_PITCH)
    return (0.0, -math.sin(a), math.cos(a)), (0.0, math.cos(a), math.sin(a))


def project(point, camera):
    """Screen pixels (x from the left, y from the top) of a world point on the SCREEN-sized frame."""
    forward, up = _basis()
    d = [point[i] - camera[i] for i in range(3)]
    depth = sum(d[i] * forward[i] for i in range(3))
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    w, h = SCREEN
    x = d[0] / depth / (t * w / h)
    y = sum(d[i] * up[i] for i in range(3)) / depth / t
    return (w / 2 * (1 + x), h / 2 * (1 - y))


def _bounds(points, camera):
    p = [project(q, camera) for q in points]
    return min(x for x, _ in p), max(x for x, _ in p), min(y for _, y in p), max(y for _, y in p)


def frame(points, box=None):
    """The camera position that shows every point inside box (left, top, right, bottom; pixels from the
    top left) as large as it fits, centred in it."""
    left, top, right, bottom = box or (hud.FIELD_MARGIN, hud.FIELD_TOP, SCREEN[0] - hud.FIELD_MARGIN, hud.FIELD_BOTTOM)
    forward, _ = _basis()
    t = math.tan(math.radians(CAMERA_FOV) / 2)
    w, h = SCREEN
    tx, tz = 0.0, sum(p[2] for p in points) / len(points)

    def centred(distance):
        nonlocal tx, tz
        for _ in range(40):
            cam = (tx - distance * forward[0], -distance * forward[1], tz - distance * forward[2])
            x0, x1, y0, y1 = _bounds(points, cam)
            ex = (x0 + x1) / 2 - (left + right) / 2
            ey = (y0 + y1) / 2 - (top + bottom) / 2
            if abs(ex) < 0.01 and abs(ey) < 0.01:
                break
            tx += ex * 2 * distance * t * (w / h) / w
            tz -= ey * 2 * distance * t / h / math.sin(math.radians(CAMERA_PITCH))
        return cam, (x1 - x0 <= right - left and y1 - y0 <= bottom - top)

    near, far = 5.0, 400.0
    for _ in range(50):
        mid = (near + far) / 2
        _, fits = centred(mid)
        if fits:
            far = mid
        else:
            near = mid
    cam, _ = centred(far)
    return [round(c, 3) for c in cam]


def field_points(level, hint=False):
    """The corners of what the camera must show: the lot, the deck with parked vehicles, the queue, and the
    hint line under the lot if the level shows one."""
    hw, bottom = lot_half_width(level), lot_bottom(level)
    dw = deck_width(level) / 2
    qx = queue_side_x(level) + PAVEMENT / 2
    pts = []
    for x in (-hw, hw):
        pts += [(x, 0.0, bottom), (x, 1.2, bottom), (x, 0.0, LOT_TOP)]
    for x in (-dw, dw):
        pts += [(x, DECK_Y, ROAD_FAR_EDGE), (x, DECK_Y + 1.4, ROAD_FAR_EDGE + DECK_DEPTH)]
    pts += [(pick_point(level)[0] - 0.3, 1.4, QUEUE_Z + PAVEMENT / 2), (qx, 1.4, QUEUE_Z + PAVEMENT / 2),
            (qx, 0.0, QUEUE_BACK_Z - PAVEMENT / 2)]
    if hint:
        z = bottom - HINT_Z - HINT_SIZE[1] / 2 - 0.2
        pts += [(-HINT_SIZE[0] / 2, 0.0, z), (HINT_SIZE[0] / 2, 0.0, z)]
    return pts


def camera(level, hint=False):
    """The main camera's position and rotation for a level (hint: it shows a hint line under the lot)."""
    return frame(field_points(level, hint)), [CAMERA_PITCH, 0, 0]


def exit_x(level, camera_position):
    """Where the road leaves the screen on the left, with room for a bus turned along it."""
    x = -lot_half_width(level)
    while project((x, DECK_Y, ROAD_MIDDLE_Z), camera_position)[0] > -1:
        x -= 0.5
    return round(x - 3.0, 2)


# --- The road and the pavement ----------------------------------------------------------------------

def road(level):
    """The road point (the near lane's middle, where vehicles from the lot's sides turn toward their slot)
    carries the road: both lanes, from off the screen at the left to the queue's pavement, with a dashed
    line between them."""
    right = queue_side_x(level) - PAVEMENT / 2
    mid_z = (ROAD_NEAR_EDGE + ROAD_FAR_EDGE) / 2 - ROAD_Z
    dashes = []
    x = right - 0.9
    i = 0
    while x > -lot_half_width(level) - 6:
        dashes.append(box("roadDash%d" % i, "Dash", [x, 0.012, LANE / 2], [0.9, 0.01, 0.12], "LotLine"))
        x -= 1.8
        i += 1
    return {"id": "road", "name": "Road", "position": [0, 0, round(ROAD_Z, 4)],
            "components": [{"type": "MeshRenderer", "shape": "Box", "material": "Road",
                            "size": [round(right - ROAD_LEFT_END, 4), 0.02, 2 * LANE],
                            "offset": [round((right + ROAD_LEFT_END) / 2, 4), 0, round(mid_z, 4)]}],
            "children": dashes}


def pavement(level):
    """The pavement under both legs of the queue."""
    qx = queue_side_x(level)
    left = pick_point(level)[0] - 0.6
    back = QUEUE_Z + PAVEMENT / 2
    near = LOT_TOP - 0.1
    return {"id": "pavement", "name": "Pavement", "children": [
        box("pavementBack", "Back", [(left + qx + PAVEMENT / 2) / 2, 0.015, QUEUE_Z],
            [qx + PAVEMENT / 2 - left, 0.03, PAVEMENT], "Pavement"),
        box("pavementSide", "Side", [qx, 0.015, (near + back - PAVEMENT) / 2], [PAVEMENT, 0.03, back - PAVEMENT - near],
            "Pavement"),
    ]}


def materials():
    return [{"name": "Pavement", "color": "#d6cfc4ff"}]
