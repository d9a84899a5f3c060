"""The level HUD's top area and the pictures the level screen draws.

The advertising banner covers the top BANNER_SHARE of the screen (the ironSource stand-in's strip, drawn
by frontend/Cover.h; a real banner is about as tall on a phone). Everything of the HUD that must stay
readable hangs from TOP_LINE, the banner's lower edge: the top area is a full-width strip below it, and
buttons added to the HUD belong in it (or anchor at TOP_LINE like the wallet), so that they move with it.

Rows of the top area, in reference pixels of the 720 x 1280 canvas:
  row 1 (0 to -80):    "Level N" in the middle; its corners are free for buttons
  row 2 (-84 to -156): the wallet at the left (windows.py), the passengers still to board at the right
The 3D field is framed between FIELD_TOP and FIELD_BOTTOM (layout.py); below FIELD_BOTTOM the screen is
left to the power-up buttons.
"""
import math

from uikit import image, rect, text, ui

BANNER_SHARE = 0.078
TOP_LINE = round(1.0 - BANNER_SHARE, 4)
TOP_AREA_HEIGHT = 160
ROW2_Y = -84

FIELD_TOP = round(1280 * BANNER_SHARE) + TOP_AREA_HEIGHT + 8
FIELD_BOTTOM = 1280 - 190
FIELD_MARGIN = 10


def below_banner(x, y, size, anchor_x=0.5, pivot=(0.5, 1)):
    """A rectangle hung from the banner's lower edge: x from the anchor, y down from TOP_LINE."""
    return rect((anchor_x, TOP_LINE), pos=(x, y), size=size, pivot=pivot)


def top_area(level_text, children=()):
    """The HUD's top area: the level's title (its Text component given) in row 1, then the children, placed
    relative to the area."""
    title = ui("levelText", "LevelText", rect((0.5, 1), pos=(0, -4), size=(360, 76), pivot=(0.5, 1)), [level_text])
    return ui("hudTop", "TopArea", rect((0, TOP_LINE), (1, TOP_LINE), (0, 0), (0, TOP_AREA_HEIGHT), (0.5, 1)),
              [], [title] + list(children))


def passengers_left():
    """The count of passengers still to board, after a passenger icon."""
    return ui("passengersLeft", "PassengersLeft", rect((1, 1), pos=(-16, ROW2_Y), size=(176, 72), pivot=(1, 1)),
              [image("#00000066", "pill", raycast=False)], [
                  ui("passengersLeftIcon", "PassengersLeftIcon", rect((0, 0.5), pos=(40, 0), size=(52, 52)),
                     [image("#ffffffff", "passenger", raycast=False)]),
                  ui("passengersLeftCount", "PassengersLeftCount", rect((0, 0), (1, 1), (36, 0), (-80, 0)),
                     [text("0", 40, bold=True, align="MiddleCenter", cid="passengersLeftText")]),
              ])


# --- Pictures ---------------------------------------------------------------------------------------

def _passenger(x, y):
    """A passenger: a round head over a rounded body, white on clear."""
    if (x - 0.5) ** 2 + (y - 0.2) ** 2 < 0.15 ** 2:
        return (1.0, 1.0, 1.0, 1.0)
    qx = max(abs(x - 0.5) - 0.13, 0)
    qy = max(abs(y - 0.68) - 0.16, 0)
    if y < 0.94 and (qx * qx + qy * qy) ** 0.5 < 0.14:
        return (1.0, 1.0, 1.0, 1.0)
    return (0.0, 0.0, 0.0, 0.0)


def _padlock(x, y):
    """A gold padlock with a dark keyhole, its shackle an arch over the body."""
    gold, rim, hole = (1.0, 0.79, 0.16), (0.55, 0.36, 0.05), (0.16, 0.12, 0.08)
    bx, by, bw, bh, r = 0.5, 0.68, 0.36, 0.25, 0.07
    qx, qy = max(abs(x - bx) - (bw - r), 0), max(abs(y - by) - (bh - r), 0)
    d_body = (qx * qx + qy * qy) ** 0.5 - r
    if d_body < 0:
        if (x - 0.5) ** 2 + (y - 0.63) ** 2 < 0.065 ** 2 or (abs(x - 0.5) < 0.03 and 0.63 < y < 0.8):
            return hole + (1.0,)
        return (rim if d_body > -0.04 else gold) + (1.0,)
    d = math.hypot(x - 0.5, y - 0.43)
    if y < 0.45 and 0.17 < d < 0.26 or (y >= 0.43 and y < 0.5 and 0.17 < abs(x - 0.5) < 0.26):
        return rim + (1.0,)
    return (0.0, 0.0, 0.0, 0.0)


def pictures():
    """name -> (size in pixels, pixel function) of the level screen's pictures."""
    return {"passenger": (96, _passenger), "padlock": (128, _padlock)}
