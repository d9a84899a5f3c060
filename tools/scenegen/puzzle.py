"""The playing field of a level scene: vehicle and passenger templates, and the lot, slots, garages,
queue and outcome objects built from a level description of levels.py.

Geometry (world units, y up, z away from the camera):
  - The lot is a grid of CELL-sized cells, `cols` wide and centred on x = 0, whose top edge is at
    GRID_TOP; the lot rectangle (its four corners) is the grid grown by LOT_MARGIN on every side.
  - A vehicle takes 2 or 3 cells along its facing and one across; its body is narrower than a cell, so
    a vehicle's straight drive touches exactly the vehicles whose cells lie on its line.
  - Beyond the top edge: the road line, the row of parking slots on a raised deck, and the queue line.
"""

import emojis

CELL = 1.5
GRID_TOP = 3.0
LOT_MARGIN = 0.9
ROAD_Z = 5.2
SLOT_STOP_Z = 9.3
SLOT_ENTER_Z = 6.6
SLOT_SPACING = 1.8
DECK_Y = 0.5
PICK_POINT = [-4.5, 0.0, 13.5]
SPAWN_POINT = [7.0, 0.0, 21.0]
EXIT_POINT = [16.0, DECK_Y, SLOT_ENTER_Z]

FACING = {"U": 0, "R": 90, "D": 180, "L": 270}

# Seats -> (template, cells along the facing, body width, body length, body height).
VEHICLES = {
    4: ("Car4", 2, 1.0, 2.5, 0.7),
    6: ("Van6", 2, 1.15, 2.8, 0.9),
    10: ("Bus10", 3, 1.2, 4.2, 1.0),
}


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

def box(oid, name, pos, size, material, shape="Box", rot=None, active=True):
    o = {"id": oid, "name": name, "position": list(pos),
         "components": [{"type": "MeshRenderer", "id": oid + "R", "shape": shape, "size": list(size),
                         "material": material}]}
    if rot:
        o["rotation"] = list(rot)
    if not active:
        o["active"] = False
    return o


def vehicle_template(seats):
    name, _cells, w, length, h = VEHICLES[seats]
    rows = seats // 2
    seat_objs = []
    pitch = (length - 0.7) / rows
    for i in range(seats):
        row, side = divmod(i, 2)
        z = length / 2 - 0.5 - pitch * (row + 0.5) + 0.1
        seat_objs.append({"id": "seat%d" % (i + 1), "name": "Seat %d" % (i + 1),
                          "position": [(-0.25 if side == 0 else 0.25), h, round(z, 3)]})
    wheels = []
    for i, (x, z) in enumerate([(-w / 2, length / 2 - 0.45), (w / 2, length / 2 - 0.45),
                                (-w / 2, -length / 2 + 0.45), (w / 2, -length / 2 + 0.45)]):
        wheels.append(box("wheel%d" % i, "Wheel", [x, 0.22, z], [0.44, 0.18, 0.44], "Wheel", "Cylinder",
                          rot=[0, 0, 90]))
    model = {"id": "model", "name": "Model", "children": [
        box("body", "Body", [0, h / 2 + 0.05, 0], [w, h - 0.1, length], "Red_Body"),
        box("roof", "Roof", [0, h + 0.02, -0.1], [w - 0.16, 0.06, length - 0.6], "Red_Roof"),
        box("windshield", "Windshield", [0, h * 0.7, length / 2 - 0.02], [w - 0.2, h * 0.35, 0.06], "Window"),
    ] + wheels}
    arrow = box("arrow", "Arrow", [0, h + 0.08, length / 2 - 0.35], [0.3, 0.04, 0.3], "LotLine", rot=[0, 45, 0])
    collider_center = [0, 0.45, 0]
    collider_size = [w, 1.1, length]
    return {"object": {"id": "root", "name": name, "components": [
        {"type": "Vehicle", "_vehicleColor": "Red", "_seats": ["@seat%d" % (i + 1) for i in range(seats)],
         "_vehicleMeshBody": "@bodyR", "_vehicleMeshRoof": "@roofR", "_removableParts": ["@arrow"]},
        {"type": "BoxCollider", "center": collider_center, "size": collider_size},
        {"type": "BoxCollider", "isTrigger": True, "center": collider_center, "size": collider_size},
        {"type": "AudioSource", "enabled": False, "clip": "engine", "loop": True, "playOnAwake": True, "volume": 0.6},
    ], "children": [model, arrow, {"id": "seats", "name": "Seats", "children": seat_objs}]}}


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


def world_label(oid, text_id, pos, value="0"):
    return {"id": oid, "name": "Label", "position": list(pos), "rotation": [68, 0, 0], "components": [
        {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [1.2, 0.6]}],
        "children": [{"id": oid + "Text", "name": "Text", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
            {"type": "Text", "id": text_id, "text": value, "fontSize": 1, "color": "#ffffffff",
             "alignment": "MiddleCenter", "bold": True, "raycastTarget": False}]}]}


def lot_objects(n, level):
    """The lot with its corners, vehicles and garages, in lot order; returns (objects, vehicle count)."""
    cols, rows = level["cols"], level["rows"]
    half_w = CELL * cols / 2.0 + LOT_MARGIN
    top = GRID_TOP + LOT_MARGIN
    bottom = GRID_TOP - CELL * rows - LOT_MARGIN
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
                         box("garage%dWalls" % gi, "Walls", [0, 0.75, 0], [1.4, 1.5, 2.9], "Garage"),
                         {"id": "garage%dDoor" % gi, "name": "Door", "position": [0, 0.6, 1.46],
                          "components": [{"type": "Animator", "id": "garage%dDoorAnim" % gi},
                                         {"type": "MeshRenderer", "shape": "Box", "size": [1.2, 1.1, 0.04],
                                          "material": "GarageDoor"}]},
                         world_label("garage%dLabel" % gi, "garage%dCount" % gi, [0, 1.9, 0],
                                     str(len(queue)))]}]})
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


def slot_objects(level):
    active, locked = level["slots"], level.get("locked", 0)
    total = active + locked
    slots = []
    for i in range(total):
        x = (i - (total - 1) / 2.0) * SLOT_SPACING
        is_active = i < active
        slots.append({"id": "slot%d" % i, "name": "Slot %d" % (i + 1), "position": [round(x, 4), 0, SLOT_STOP_Z],
                      "components": [
                          {"type": "ParkingSlots", "_normal": "@slot%dNormal" % i, "_locked": "@slot%dLocked" % i},
                          {"type": "BoxCollider", "center": [0, 0.3, 0], "size": [1.6, 0.6, 4.4]}],
                      "children": [
                          {"id": "slot%dEnter" % i, "name": "EnterPoint", "position": [0, 0, SLOT_ENTER_Z - SLOT_STOP_Z]},
                          {"id": "slot%dStop" % i, "name": "StopPoint", "position": [0, DECK_Y, 0]},
                          box("slot%dNormal" % i, "Normal", [0, DECK_Y + 0.01, 0], [1.5, 0.02, 4.3], "Slot",
                              active=is_active),
                          {"id": "slot%dLocked" % i, "name": "Locked", "position": [0, DECK_Y + 0.01, 0],
                           "active": not is_active, "children": [
                               box("slot%dLockedPlate" % i, "Plate", [0, 0, 0], [1.5, 0.02, 4.3], "SlotLocked"),
                               box("slot%dLock" % i, "Lock", [0, 0.3, 0], [0.5, 0.5, 0.2], "Lock")]},
                      ]})
    deck_w = total * SLOT_SPACING + 0.6
    parking = {"id": "parking", "name": "Parking", "components": [
        {"type": "ParkingService", "_slots": ["@slot%d" % i for i in range(active)],
         "_allSlots": ["@slot%d" % i for i in range(total)], "_exitPoint": "@exit"}],
        "children": [box("deck", "Deck", [0, DECK_Y / 2, SLOT_STOP_Z], [deck_w, DECK_Y, 4.8], "Road")] + slots + [
            {"id": "exit", "name": "Exit", "position": EXIT_POINT, "rotation": [0, 90, 0]}]}
    return parking


def queue_objects(level):
    return {"id": "queue", "name": "Passengers", "components": [
        {"type": "StickmanService", "id": "queueService", "_adsToWatchBeforeFinish": level.get("ads", 0),
         "_playerTemplate": "Stickman", "_spawnPoint": "@spawn", "_pickPoint": "@pick",
         "_canShuffle": level.get("shuffle", True), "_shouldDeployAllStickmen": False}],
        "children": [
            {"id": "pick", "name": "PickPoint", "position": PICK_POINT, "rotation": [0, 270, 0]},
            {"id": "spawn", "name": "SpawnPoint", "position": SPAWN_POINT},
        ]}


def level_objects(n, level):
    """Everything of the playing field, in creation order (the queue before the lot that fills it)."""
    check_level(n, level)
    lot, _count = lot_objects(n, level)
    return [
        {"id": "road", "name": "Road", "position": [0, 0, ROAD_Z],
         "components": [{"type": "MeshRenderer", "shape": "Box", "size": [40, 0.02, 1.6], "material": "Road"}]},
        queue_objects(level),
        lot,
        slot_objects(level),
        {"id": "powerUps", "name": "PowerUps", "components": [{"type": "PowerUpEffects", "id": "powerUpEffects"}]},
        {"id": "game", "name": "GameService", "components": [
            {"type": "GameService", "_effects": "@powerUpEffects"}, {"type": "EventService"}]},
    ]


def level_hud():
    """The remaining-passenger counter under the HUD canvas."""
    return [{"id": "passengersLeft", "name": "PassengersLeft", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-30, -60], "sizeDelta": [160, 70]},
        {"type": "Text", "id": "passengersLeftText", "text": "0", "fontSize": 44, "color": "#ffffffff",
         "alignment": "MiddleRight", "bold": True, "raycastTarget": False}]}]
