"""The playing field of a level scene: vehicle and passenger templates, and the lot, slots, garages,
queue and outcome objects built from a level description of levels.py.

Geometry (world units, y up, z away from the camera):
  - The lot is a grid of CELL-sized cells, `cols` wide and centred on x = 0, whose top edge is at
    GRID_TOP; the lot rectangle (its four corners) is the grid grown by LOT_MARGIN on every side.
  - A vehicle takes 2 or 3 cells along its facing and one across; its body is narrower than a cell, so
    a vehicle's straight drive touches exactly the vehicles whose cells lie on its line.
  - Beyond the top edge: the road, the row of parking slots on a raised deck, and the queue (layout.py).
"""

import emojis
import layout
import vehicles  # (the car, van and bus templates)
from layout import CELL, DECK_Y, GRID_TOP, SLOT_LENGTH, SLOT_SPACING, SLOT_STOP_Z
from shapes import box
from vehicles import vehicle_template

FACING = {"U": 0, "R": 90, "D": 180, "L": 270}

# Seats -> (template, cells along the facing); vehicles.py shapes each kind.
VEHICLES = {seats: (kind["name"], 3 if seats == 10 else 2) for seats, kind in vehicles.KINDS.items()}


def cells_of(facing, col, row, seats):
    """The grid cells (col, row) a vehicle takes; (col, row) is its lowest, leftmost cell."""
    n = VEHICLES[seats][1]
    if facing in ("U", "D"):
        return [(col, row + i) for i in range(n)]
    return [(col + i, row) for i in range(n)]


def cell_center(cols, rows, col, row):
    x = -CELL * cols / 2.0 + CELL * (col + 0.5)
    z = GRID_TOP - CELL * rows + CELL * (row + 0.5)
    return x, z


def footprint_center(cols, rows, cells):
    xs, zs = zip(*(cell_center(cols, rows, c, r) for c, r in cells))
    return sum(xs) / len(xs), sum(zs) / len(zs)


# --- Templates --------------------------------------------------------------------------------------

def stickman_template():
    return {"object": {"id": "root", "name": "Stickman", "components": [
        {"type": "Stickman", "_color": "Red", "_meshRenderer": "@bodyR", "_animGo": "@anim",
         "AnimatedEmoji": "@emojiComponent"},
    ], "children": [
        {"id": "anim", "name": "Model", "components": [{"type": "Animator"}], "children": [
            box("body", "Body", [0, 0.45, 0], [0.42, 0.9, 0.42], "Red_Stickman", "Capsule"),
            box("head", "Head", [0, 1.05, 0], [0.34, 0.34, 0.34], "Skin", "Sphere"),
        ]},
        emojis.passenger_emoji(),
    ]}}


def templates(write):
    for seats in VEHICLES:
        write("templates/%s.json" % VEHICLES[seats][0], vehicle_template(seats))
    write("templates/Stickman.json", stickman_template())


# --- Level objects ----------------------------------------------------------------------------------

class LevelError(Exception):
    pass


def check_level(n, level):
    """Cells inside the grid, no two things on one cell, no straight drive through a garage."""
    cols, rows = level["cols"], level["rows"]
    taken = {}
    garage_cells = set()

    def claim(cells, what):
        for c in cells:
            if not (0 <= c[0] < cols and 0 <= c[1] < rows):
                raise LevelError("level %d: %s leaves the grid at %s" % (n, what, c))
            if c in taken:
                raise LevelError("level %d: %s overlaps %s at %s" % (n, what, taken[c], c))
            taken[c] = what

    lines = []
    for i, item in enumerate(level["lot"]):
        if item[0] == "G":
            _, facing, col, row, queue, door = item
            g = garage_cells_of(facing, col, row)
            claim(g, "garage %d" % i)
            garage_cells.update(g)
            lengths = {VEHICLES[s][1] for s in queue + ([door] if door else [])}
            if len(lengths) > 1:
                raise LevelError("level %d: garage %d mixes vehicle lengths" % (n, i))
            spot = door_cells(facing, col, row, lengths.pop() if lengths else 2)
            if door:
                claim(spot, "door vehicle of garage %d" % i)
            else:
                for c in spot:
                    if not (0 <= c[0] < cols and 0 <= c[1] < rows):
                        raise LevelError("level %d: the door of garage %d leaves the grid" % (n, i))
            lines.append((facing, spot))
        else:
            facing, col, row, seats = item
            cells = cells_of(facing, col, row, seats)
            claim(cells, "vehicle %d" % i)
            lines.append((facing, cells))
    step = {"U": (0, 1), "D": (0, -1), "L": (-1, 0), "R": (1, 0)}
    for facing, cells in lines:
        dx, dy = step[facing]
        front = max(cells, key=lambda c: c[0] * dx + c[1] * dy)
        c = (front[0] + dx, front[1] + dy)
        while 0 <= c[0] < cols and 0 <= c[1] < rows:
            if c in garage_cells:
                raise LevelError("level %d: a vehicle at %s would drive through a garage" % (n, cells))
            c = (c[0] + dx, c[1] + dy)


def garage_cells_of(facing, col, row):
    """A garage takes two cells along its facing, its door on the facing side."""
    return [(col, row), (col, row + 1)] if facing in ("U", "D") else [(col, row), (col + 1, row)]


def door_cells(facing, col, row, length):
    if facing == "U":
        return [(col, row + 2 + i) for i in range(length)]
    if facing == "D":
        return [(col, row - length + i) for i in range(length)]
    if facing == "R":
        return [(col + 2 + i, row) for i in range(length)]
    return [(col - length + i, row) for i in range(length)]


def vehicle_copy(index, seats, pos, facing, active=True):
    o = {"id": "v%d" % index, "template": VEHICLES[seats][0], "name": "Vehicle %d" % index,
         "position": [round(pos[0], 4), 0, round(pos[1], 4)], "rotation": [0, FACING[facing], 0]}
    if not active:
        o["active"] = False
    return o


def facing_camera(oid, name, pos, size, children):
    """A world-space panel turned to face the camera, so that what it shows reads upright; place it under
    an object that is not turned itself."""
    return {"id": oid, "name": name, "position": [round(v, 4) for v in pos], "rotation": [layout.CAMERA_PITCH, 0, 0],
            "components": [
                {"type": "Canvas", "renderMode": "WorldSpace"},
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": list(size)}],
            "children": children}


def world_label(oid, text_id, pos, value="0"):
    """A garage's count: a white number on a dark badge."""
    fill = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return facing_camera(oid, "Label", pos, [1.15, 0.9], [
        {"id": oid + "Badge", "name": "Badge", "components": [
            dict(fill), {"type": "Image", "color": "#263238e6", "sprite": "button", "raycastTarget": False}]},
        {"id": oid + "Text", "name": "Text", "components": [
            dict(fill), {"type": "Text", "id": text_id, "text": value, "fontSize": 1, "color": "#ffffffff",
                         "alignment": "MiddleCenter", "bold": True, "raycastTarget": False}]}])


def lot_objects(n, level):
    """The lot with its corners, vehicles and garages, in lot order; returns (objects, vehicle count)."""
    cols, rows = level["cols"], level["rows"]
    half_w, top, bottom = layout.lot_half_width(level), layout.LOT_TOP, layout.lot_bottom(level)
    corners = [("TopLeft", -half_w, top), ("TopRight", half_w, top), ("BottomRight", half_w, bottom),
               ("BottomLeft", -half_w, bottom)]
    children = [
        {"id": "corners", "name": "Corners", "children": [
            {"id": "corner%d" % i, "name": name, "position": [x, 0, z]} for i, (name, x, z) in enumerate(corners)]},
        box("lotSurface", "LotSurface", [0, 0.0, (top + bottom) / 2], [2 * half_w, 0.02, top - bottom], "Lot"),
    ]
    index = 0
    for gi, item in enumerate(level["lot"]):
        if item[0] == "G":
            _, facing, col, row, queue, door = item
            length = VEHICLES[(queue + [door])[0] if door else queue[0]][1]
            gx, gz = footprint_center(cols, rows, garage_cells_of(facing, col, row))
            ex, ez = footprint_center(cols, rows, door_cells(facing, col, row, length))
            door_id = None
            if door:
                index += 1
                door_id = "v%d" % index
                children.append(vehicle_copy(index, door, (ex, ez), facing))
            hidden = []
            for seats in queue:
                index += 1
                hidden.append(vehicle_copy(index, seats, (gx, gz), facing, active=False))
            # Hidden vehicles are children of the garage, which sits at the origin of the lot so that their
            # positions read the same as the lot's.
            children.append({"id": "garage%d" % gi, "name": "Garage %d" % (gi + 1), "components": [
                {"type": "Garage", "_endPoint": "@garage%dEnd" % gi, "_obstacle": ["@" + door_id] if door_id else [],
                 "_animator": "@garage%dDoorAnim" % gi, "_text": "@garage%dCount" % gi}],
                "children": hidden + [
                    {"id": "garage%dEnd" % gi, "name": "EndPoint", "position": [ex, 0, ez]},
                    {"id": "garage%dBuilding" % gi, "name": "Building", "position": [gx, 0, gz],
                     "rotation": [0, FACING[facing], 0], "children": [
                         box("garage%dWalls" % gi, "Walls", [0, 0.6, 0], [1.4, 1.2, 2.9], "Garage"),
                         {"id": "garage%dDoor" % gi, "name": "Door", "position": [0, 0.5, 1.46],
                          "components": [{"type": "Animator", "id": "garage%dDoorAnim" % gi},
                                         {"type": "MeshRenderer", "shape": "Box", "size": [1.2, 0.9, 0.04],
                                          "material": "GarageDoor"}]}]},
                    # Under the garage, which is not turned, so that the count reads upright.
                    world_label("garage%dLabel" % gi, "garage%dCount" % gi, [gx, 1.45, gz], str(len(queue)))]})
        else:
            facing, col, row, seats = item
            x, z = footprint_center(cols, rows, cells_of(facing, col, row, seats))
            index += 1
            children.append(vehicle_copy(index, seats, (x, z), facing))
    lot = {"id": "lot", "name": "Lot", "components": [
        {"type": "VehicleService", "_isMaxDifficulty": level.get("max_difficulty", False),
         "_difficulty": level["difficulty"], "_vehicles": [], "_totalPlayerDisplay": "@passengersLeftText",
         "_road": "@road", "_corners": ["@corner%d" % i for i in range(4)], "stickmanService": "@queueService",
         "_vehicleBodiesMaterialHolder": "VehicleBodies", "_vehicleRoofsMaterialHolder": "VehicleRoofs",
         "_stickmanMaterialHolder": "Stickmen", "_stickmanReflectionsMaterialHolder": "StickmenReflections"}],
        "children": children}
    return lot, index


def padlock(oid, pos):
    """The padlock over a locked slot, facing the camera."""
    return facing_camera(oid, "Lock", pos, [1.3, 1.3], [
        {"id": oid + "Image", "name": "Image", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#ffffffff", "sprite": "padlock", "raycastTarget": False}]}])


def slot_objects(level, exit_x):
    active, locked = level["slots"], level.get("locked", 0)
    total = active + locked
    slots = []
    for i in range(total):
        x = (i - (total - 1) / 2.0) * SLOT_SPACING
        is_active = i < active
        slots.append({"id": "slot%d" % i, "name": "Slot %d" % (i + 1), "position": [round(x, 4), 0, SLOT_STOP_Z],
                      "components": [
                          {"type": "ParkingSlots", "_normal": "@slot%dNormal" % i, "_locked": "@slot%dLocked" % i},
                          {"type": "BoxCollider", "center": [0, 0.3, 0], "size": [1.5, 0.6, SLOT_LENGTH + 0.1]}],
                      "children": [
                          {"id": "slot%dEnter" % i, "name": "EnterPoint", "position": [0, 0, round(layout.entry_z(i) - SLOT_STOP_Z, 4)]},
                          {"id": "slot%dStop" % i, "name": "StopPoint", "position": [0, DECK_Y, 0]},
                          box("slot%dNormal" % i, "Normal", [0, DECK_Y + 0.01, 0], [1.45, 0.02, SLOT_LENGTH], "Slot",
                              active=is_active),
                          {"id": "slot%dLocked" % i, "name": "Locked", "position": [0, DECK_Y + 0.01, 0],
                           "active": not is_active, "children": [
                               box("slot%dLockedPlate" % i, "Plate", [0, 0, 0], [1.45, 0.02, SLOT_LENGTH], "SlotLocked"),
                               padlock("slot%dLock" % i, [0, 0.75, 0])]},
                      ]})
    deck_w = layout.deck_width(level)
    parking = {"id": "parking", "name": "Parking", "components": [
        {"type": "ParkingService", "_slots": ["@slot%d" % i for i in range(active)],
         "_allSlots": ["@slot%d" % i for i in range(total)], "_exitPoint": "@exit"}],
        "children": [box("deck", "Deck", [0, DECK_Y / 2, SLOT_STOP_Z], [deck_w, DECK_Y, layout.DECK_DEPTH], "Road")] +
        slots + [
            # Where the road leaves the screen: a full vehicle backs out onto its lane, turns along it and
            # drives off.
            {"id": "exit", "name": "Exit", "position": [exit_x, 0, layout.ROAD_MIDDLE_Z], "rotation": [0, 270, 0]}]}
    return parking


def queue_objects(level):
    return {"id": "queue", "name": "Passengers", "components": [
        {"type": "StickmanService", "id": "queueService", "_adsToWatchBeforeFinish": level.get("ads", 0),
         "_playerTemplate": "Stickman", "_spawnPoint": "@spawn", "_pickPoint": "@pick",
         "_canShuffle": level.get("shuffle", True), "_shouldDeployAllStickmen": False}],
        "children": [
            {"id": "pick", "name": "PickPoint", "position": layout.pick_point(level), "rotation": [0, 270, 0]},
            {"id": "spawn", "name": "SpawnPoint", "position": layout.spawn_point(level)},
        ]}


def level_objects(n, level, camera_position):
    """Everything of the playing field, in creation order (the queue before the lot that fills it)."""
    check_level(n, level)
    lot, _count = lot_objects(n, level)
    return [
        layout.road(level),
        layout.pavement(level),
        queue_objects(level),
        lot,
        slot_objects(level, layout.exit_x(level, camera_position)),
        {"id": "powerUps", "name": "PowerUps", "components": [{"type": "PowerUpEffects", "id": "powerUpEffects"}]},
        {"id": "game", "name": "GameService", "components": [
            {"type": "GameService", "_effects": "@powerUpEffects"}, {"type": "EventService"}]},
    ]

