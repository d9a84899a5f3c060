"""The interface's building blocks for scene files: rect transforms, objects, images and texts."""


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_rect():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def ui(oid, name, r, comps=(), children=(), active=True):
    o = {"id": oid, "name": name, "components": [r] + list(comps)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(color, sprite=None, raycast=True, cid=None, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if cid:
        c["id"] = cid
    c.update(extra)
    return c


def text(value, size=36, color="#ffffffff", align="MiddleCenter", bold=False, cid=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
         "raycastTarget": False}
    if cid:
        c["id"] = cid
    return c
