"""The vehicle templates: a car, a van and a bus that a player tells apart at a glance by length and
outline, each with an arrow on its roof pointing the way it drives (+z, the template's forward).

From the camera's height the tops are what a player sees, so the kinds differ most there: the car is short
and low, a light cabin between a coloured bonnet and boot; the van is a tall box with a short bonnet; the
bus is long, with a row of windows down each side. The colour goes on the body and the lighter roof colour
on the cabin or roof plate (the renderers the lot recolours). The arrow is a removable part: it goes when
the vehicle heads for its slot, where it no longer drives where it points.
"""
from shapes import box

# Seats -> the kind's shape (world units): width, length, the body's height above BODY_BOTTOM, the cabin
# or roof plate on top (length, height, offset of its centre along z), and the axles' positions along z.
KINDS = {
    4: {"name": "Car4", "w": 1.0, "length": 2.0, "body_h": 0.4, "top": (1.0, 0.36, -0.12), "wheels": (0.62, -0.62)},
    6: {"name": "Van6", "w": 1.15, "length": 2.9, "body_h": 0.42, "top": (2.25, 0.55, -0.3), "wheels": (0.95, -0.95)},
    10: {"name": "Bus10", "w": 1.22, "length": 4.3, "body_h": 0.95, "top": (4.0, 0.06, -0.05),
         "wheels": (1.5, -1.0, -1.6)},
}
WHEEL_D = 0.44
BODY_BOTTOM = 0.18


def roof_arrow(oid, y, length, head):
    """A white arrow with a dark rim lying flat at height y, tip toward +z: a shaft and a two-bar head."""
    bar = 0.15
    rim = 0.07
    tip = length / 2
    parts = []
    for layer, (material, grow, dy) in enumerate((("ArrowRim", rim, 0.0), ("Arrow", 0.0, 0.012))):
        t = bar + grow
        h = 0.02
        parts.append(box("%s%dShaft" % (oid, layer), "Shaft", [0, y + dy + h / 2, -0.05],
                         [t, h, length - 0.1 + grow], material))
        # Each half of the head runs from the tip back and out at 45 degrees.
        bar_len = head / 2 ** 0.5 + grow
        for side, angle in (("L", 45), ("R", -45)):
            dx = (head / 2) / 2 * (1 if side == "R" else -1)
            parts.append(box("%s%dHead%s" % (oid, layer, side), "Head", [dx, y + dy + h / 2, tip - head / 4],
                             [t, h, bar_len], material, rot=[0, angle, 0]))
    return {"id": oid, "name": "Arrow", "children": parts}


def vehicle_template(seats):
    k = KINDS[seats]
    w, length, body_h = k["w"], k["length"], k["body_h"]
    top_len, top_h, top_z = k["top"]
    body_top = BODY_BOTTOM + body_h
    roof_y = body_top + top_h
    bus = seats == 10
    # The cabin (car, van) or roof plate (bus) carries the roof colour.
    top_w = w - (0.12 if bus else 0.14)
    model = [
        box("body", "Body", [0, BODY_BOTTOM + body_h / 2, 0], [w, body_h, length], "Red_Body"),
        box("roof", "Roof", [0, body_top + top_h / 2, top_z], [top_w, top_h, top_len], "Red_Roof"),
    ]
    front = top_z + top_len / 2
    if bus:
        # The windscreen across the front and a band of windows down each side.
        model.append(box("windshield", "Windshield", [0, body_top - 0.28, length / 2 + 0.005],
                         [w - 0.16, 0.42, 0.04], "Window"))
        for side in (-1, 1):
            model.append(box("windows%d" % side, "Windows", [side * (w / 2 + 0.005), body_top - 0.28, -0.1],
                             [0.04, 0.36, length - 0.9], "Window"))
    else:
        # The windscreen on the cabin's front face, the rear window on its back, side windows.
        model.append(box("windshield", "Windshield", [0, body_top + top_h * 0.5, front + 0.005],
                         [top_w - 0.1, top_h * 0.7, 0.04], "Window"))
        model.append(box("rearWindow", "RearWindow", [0, body_top + top_h * 0.5, top_z - top_len / 2 - 0.005],
                         [top_w - 0.1, top_h * 0.6, 0.04], "Window"))
        for side in (-1, 1):
            model.append(box("windows%d" % side, "Windows", [side * (top_w / 2 + 0.005), body_top + top_h * 0.55, top_z],
                             [0.04, top_h * 0.55, top_len - 0.3], "Window"))
    for i, z in enumerate(z for z in k["wheels"] for _ in (0, 1)):
        x = -w / 2 if i % 2 == 0 else w / 2
        model.append(box("wheel%d" % i, "Wheel", [x, WHEEL_D / 2, z],
                         [WHEEL_D, 0.18, WHEEL_D], "Wheel", "Cylinder", rot=[0, 0, 90]))

    # Passengers sit on the top surface in pairs, front to back.
    rows = seats // 2
    pitch = (top_len - 0.3) / rows
    seat_objs = []
    for i in range(seats):
        row, side = divmod(i, 2)
        z = top_z + top_len / 2 - 0.15 - pitch * (row + 0.5)
        seat_objs.append({"id": "seat%d" % (i + 1), "name": "Seat %d" % (i + 1),
                          "position": [(-0.24 if side == 0 else 0.24), round(roof_y, 4), round(z, 4)]})

    arrow_len = min(top_len - 0.3, 1.9)
    arrow = roof_arrow("arrow", roof_y, arrow_len, min(0.75, top_w - 0.2))
    arrow["position"] = [0, 0, round(top_z, 4)]
    # The colliders take the body's whole box, a little longer than the body so that taps near its ends
    # count, and narrower than a cell so that a drive only meets the vehicles on its own line.
    collider_center = [0, round(roof_y / 2 + 0.05, 4), 0]
    collider_size = [w, round(roof_y + 0.1, 4), round(length + 0.1, 4)]
    return {"object": {"id": "root", "name": k["name"], "components": [
        {"type": "Vehicle", "_vehicleColor": "Red", "_seats": ["@seat%d" % (i + 1) for i in range(seats)],
         "_vehicleMeshBody": "@bodyR", "_vehicleMeshRoof": "@roofR", "_removableParts": ["@arrow"]},
        {"type": "BoxCollider", "center": collider_center, "size": collider_size},
        {"type": "BoxCollider", "isTrigger": True, "center": collider_center, "size": collider_size},
        {"type": "AudioSource", "enabled": False, "clip": "engine", "loop": True, "playOnAwake": True, "volume": 0.6},
    ], "children": [{"id": "model", "name": "Model", "children": model}, arrow,
                    {"id": "seats", "name": "Seats", "children": seat_objs}]}}


def materials():
    return [
        {"name": "Arrow", "color": "#ffffffff"},
        {"name": "ArrowRim", "color": "#1c252bff"},
    ]
