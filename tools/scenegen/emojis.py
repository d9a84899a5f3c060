"""The passengers' mood emojis: our own Lottie documents (assets/text/Emoji*.json), the emoji view in
the passenger template, and the spawner of every level scene.

The documents are drawn with shapes only (no images, fonts or expressions), 128 x 128 at 30 frames a
second for 1.2 s, and keep to what the game's document check accepts. Every animated property's last
keyframe carries no easing: rlottie draws a layer transparent from the middle frames on otherwise.
Shape items name their "ty" first (rlottie draws nothing otherwise); Python keeps the dicts' order.
"""

FRAMES = 36
SIDE = 128

# Easing of every segment: ease in and out, never past its ends.
EASE_OUT = {"x": [0.42], "y": [0]}
EASE_IN = {"x": [0.58], "y": [1]}

YELLOW = [1.0, 0.8, 0.22, 1]
YELLOW_EDGE = [0.86, 0.55, 0.08, 1]
RED = [0.94, 0.36, 0.24, 1]
RED_EDGE = [0.7, 0.16, 0.1, 1]
BLUE_FACE = [0.62, 0.78, 0.96, 1]
BLUE_EDGE = [0.3, 0.46, 0.72, 1]
DARK = [0.24, 0.15, 0.1, 1]
HEART = [0.9, 0.12, 0.28, 1]
TEAR = [0.35, 0.7, 1.0, 1]
WHITE = [1, 1, 1, 1]


def static(value):
    return {"a": 0, "k": value}


def animated(frames):
    """frames: (time, value) pairs in order; the last one carries no easing."""
    keys = []
    for n, (t, v) in enumerate(frames):
        k = {"t": t, "s": v if isinstance(v, list) else [v]}
        if n + 1 < len(frames):
            k["o"] = EASE_OUT
            k["i"] = EASE_IN
        keys.append(k)
    return {"a": 1, "k": keys}


def transform(p=(0, 0), s=None, r=None, o=None):
    return {"ty": "tr", "p": static(list(p)), "a": static([0, 0]), "s": s or static([100, 100]),
            "r": r or static(0), "o": o or static(100)}


def group(name, items, **tr):
    return {"ty": "gr", "nm": name, "it": items + [transform(**tr)]}


def ellipse(w, h, p=(0, 0)):
    return {"ty": "el", "d": 1, "p": static(list(p)), "s": static([w, h])}


def path(vertices, ins, outs, closed=False):
    return {"ty": "sh", "d": 1, "ks": static({"i": ins, "o": outs, "v": vertices, "c": closed})}


def fill(color):
    return {"ty": "fl", "c": static(color), "o": static(100), "r": 1}


def stroke(color, width):
    return {"ty": "st", "c": static(color), "o": static(100), "w": static(width), "lc": 2, "lj": 2}


def arc(x0, x1, y, bend):
    """A curve from (x0, y) to (x1, y) bowing by `bend` (down when positive)."""
    third = (x1 - x0) / 3.0
    return path([[x0, y], [x1, y]], [[0, 0], [-third, bend]], [[third, bend], [0, 0]])


def line(a, b):
    return path([list(a), list(b)], [[0, 0], [0, 0]], [[0, 0], [0, 0]])


def heart():
    return path([[0, -4], [0, 10]], [[-6, -9], [12, -8]], [[6, -9], [-12, -8]], closed=True)


def face(color, edge, pop=True):
    scale = animated([(0, [70, 70]), (6, [108, 108]), (12, [100, 100]), (FRAMES - 1, [100, 100])]) if pop else None
    return group("Face", [ellipse(100, 100), fill(color), stroke(edge, 5)], s=scale)


def eyes(y=-10, dx=0):
    return [group("Eye", [ellipse(11, 15), fill(DARK)], p=(x + dx, y)) for x in (-18, 18)]


def layer(name, index, shapes, position=(SIDE / 2, SIDE / 2), scale=None, rotation=None):
    return {"ty": 4, "nm": name, "ind": index, "ip": 0, "op": FRAMES, "st": 0, "sr": 1, "ao": 0, "ddd": 0, "bm": 0,
            "ks": {"o": static(100), "r": rotation or static(0), "p": static(list(position) + [0]),
                   "a": static([0, 0, 0]), "s": scale or static([100, 100, 100])},
            "shapes": shapes}


def document(name, layers):
    return {"v": "5.7.4", "nm": name, "fr": 30, "ip": 0, "op": FRAMES, "w": SIDE, "h": SIDE, "ddd": 0, "assets": [],
            "layers": layers}


def wobble(degrees):
    steps = [(0, 0), (6, degrees), (12, -degrees), (18, degrees), (24, -degrees), (30, 0), (FRAMES - 1, 0)]
    return animated(steps)


# --- The moods --------------------------------------------------------------------------------------

def happy():
    smile = group("Smile", [arc(-24, 24, 8, 22), stroke(DARK, 6)])
    return document("Happy", [layer("Happy", 1, [smile] + eyes() + [face(YELLOW, YELLOW_EDGE)])])


def love():
    pulse = animated([(0, [80, 80]), (9, [125, 125]), (18, [90, 90]), (27, [125, 125]), (FRAMES - 1, [100, 100])])
    hearts = [group("Heart", [heart(), fill(HEART)], p=(x, -12), s=pulse) for x in (-18, 18)]
    smile = group("Smile", [arc(-20, 20, 12, 16), stroke(DARK, 6)])
    return document("Love", [layer("Love", 1, hearts + [smile, face(YELLOW, YELLOW_EDGE)])])


def laugh():
    mouth = group("Mouth", [path([[-26, 4], [26, 4]], [[0, 0], [-14, 34]], [[14, 34], [0, 0]], closed=True),
                            fill(DARK)])
    closed_eyes = [group("Eye", [arc(-8, 8, 0, -9), stroke(DARK, 5)], p=(x, -12)) for x in (-18, 18)]
    return document("Laugh", [layer("Laugh", 1, [mouth] + closed_eyes + [face(YELLOW, YELLOW_EDGE)],
                                    rotation=wobble(8))])


def angry():
    brows = group("Brows", [line((-30, -30), (-8, -20)), line((8, -20), (30, -30)), stroke(DARK, 6)])
    frown = group("Frown", [arc(-20, 20, 26, -14), stroke(DARK, 6)])
    shake = animated([(0, [64, 64, 0]), (4, [58, 64, 0]), (8, [70, 64, 0]), (12, [58, 64, 0]), (16, [70, 64, 0]),
                      (20, [64, 64, 0]), (FRAMES - 1, [64, 64, 0])])
    doc = document("Angry", [layer("Angry", 1, [brows, frown] + eyes(-6) + [face(RED, RED_EDGE)])])
    doc["layers"][0]["ks"]["p"] = shake
    return doc


def sad():
    fall = animated([(0, [-18, 2]), (22, [-20, 34]), (FRAMES - 1, [-20, 40])])
    fade = animated([(0, [100]), (22, [100]), (FRAMES - 1, [0])])
    tear = {"ty": "gr", "nm": "Tear", "it": [ellipse(10, 14), fill(TEAR),
                                              {"ty": "tr", "p": fall, "a": static([0, 0]), "s": static([100, 100]),
                                               "r": static(0), "o": fade}]}
    frown = group("Frown", [arc(-18, 18, 28, -12), stroke(DARK, 6)])
    return document("Sad", [layer("Sad", 1, [tear, frown] + eyes() + [face(BLUE_FACE, BLUE_EDGE)])])


def impatient():
    look = animated([(0, [0, 0]), (8, [-6, 0]), (18, [6, 0]), (28, [-6, 0]), (FRAMES - 1, [0, 0])])
    pupils = {"ty": "gr", "nm": "Pupils",
              "it": [group("Pupil", [ellipse(8, 8), fill(DARK)], p=(x, -10)) for x in (-18, 18)] +
              [{"ty": "tr", "p": look, "a": static([0, 0]), "s": static([100, 100]), "r": static(0), "o": static(100)}]}
    whites = [group("White", [ellipse(18, 18), fill(WHITE), stroke(DARK, 2)], p=(x, -10)) for x in (-18, 18)]
    mouth = group("Mouth", [line((-18, 22), (18, 22)), stroke(DARK, 6)])
    drop = group("Sweat", [ellipse(9, 13), fill(TEAR)], p=(34, -30))
    return document("Impatient", [layer("Impatient", 1, [drop, pupils] + whites + [mouth, face(YELLOW, YELLOW_EDGE)])])


POSITIVE = {"EmojiHappy": happy, "EmojiLove": love, "EmojiLaugh": laugh}
NEGATIVE = {"EmojiAngry": angry, "EmojiSad": sad, "EmojiImpatient": impatient}


def documents(write):
    for name, make in list(POSITIVE.items()) + list(NEGATIVE.items()):
        write("text/%s.json" % name, make())


# --- Scene data -------------------------------------------------------------------------------------

def passenger_emoji():
    """The emoji above a passenger's head: a world-space canvas (off until an emoji plays) holding the
    raw image the view draws into. Its own animation is left unset: the spawner brings every emoji."""
    return {"id": "emoji", "name": "Emoji", "position": [0, 1.95, 0],
            "components": [
                {"type": "Canvas", "id": "emojiCanvas", "renderMode": "WorldSpace", "enabled": False},
                # Facing the camera whichever way the passenger looks: along the queue or in its seat.
                {"type": "UILookAt"},
                {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [1.3, 1.3]},
                {"type": "AnimatedEmojiComponent", "id": "emojiComponent", "AnimatedImage": "@emojiView",
                 "_canvas": "@emojiCanvas"},
            ],
            "children": [{"id": "emojiImage", "name": "Image", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                {"type": "RawImage", "id": "emojiRaw", "raycastTarget": False},
                {"type": "AnimatedImageWrapper", "id": "emojiView", "_rawImage": "@emojiRaw", "_animationJson": None,
                 "_textureWidth": 128, "_textureHeight": 128, "_playOnAwake": False, "_loop": False,
                 "_animationSpeed": 1.0},
            ]}]}


def spawner():
    return {"id": "emojiSpawner", "name": "StickmanEmojiSpawner", "components": [
        {"type": "StickmanEmojiSpawner", "positiveEmojis": list(POSITIVE), "negativeEmojis": list(NEGATIVE)}]}
