"""The level screen's wallet and windows: the coin counter with its free-coins button, the input blocker,
the free-coins window, the extra-slot offer, the defeat window and the win window with its coins window
and coin flight. Also the pictures they use (drawn here as small PNG files) and the coin template.

level_windows(objects) puts them into a level scene built by scenegen.level_scene: into the HUD canvas,
under its black fade.

Draw order inside the HUD (later on top): the level screen's own labels and buttons, the input blocker,
the windows, the wallet (it stays readable over a dimmed background, so that the coins are seen landing on
it; it takes no taps), the flying coins, the black fade.

Sizes are reference pixels of the 720 x 1280 canvas; y grows upwards.
"""
import os
import struct
import zlib

import hud
from uikit import full_rect, image, rect, text, ui

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# The free-coins window's reward, as data/GameConstants.json sets it (scenegen.materials).
FREE_COINS_REWARD = 50

DIM = "#0d1b2aff"  # the backgrounds' colour; their alpha is animated
PANEL = "#fff8e7ff"
INK = "#4e342eff"
GREEN = "#43a047ff"
BLUE = "#1e88e5ff"
RED = "#e53935ff"
ORANGE = "#fb8c00ff"
WHITE = "#ffffffff"


# --- Interface helpers -------------------------------------------------------------------------------

def at(pos, size):
    """A rectangle placed by its centre, relative to the parent's centre."""
    return rect((0.5, 0.5), pos=pos, size=size)








def button(oid, name, pos, size, color, children, sprite="pill", cid=None):
    return ui(oid, name, at(pos, size),
              [image(color, sprite, cid=oid + "Img"), dict({"type": "Button"}, **({"id": cid} if cid else {}))],
              children)


def label(oid, value, pos, size, font, color=WHITE, bold=True, cid=None):
    return ui(oid, oid[0].upper() + oid[1:], at(pos, size), [text(value, font, color, bold=bold, cid=cid)])


def icon(oid, sprite, pos, size, cid=None, name=None):
    return ui(oid, name or oid[0].upper() + oid[1:], at(pos, size), [image(WHITE, sprite, raycast=False, cid=cid)])


def close_button(oid, name, pos):
    return button(oid, name, pos, (76, 76), RED, [label(oid + "X", "X", (0, 2), (76, 76), 40)], sprite="circle",
                  cid=oid + "Button")


def window(oid, name, component, content_children, content_size, extra=()):
    """A window: its root carries the window's component; the dimmed background catches taps outside
    the content."""
    bg = ui(oid + "Bg", name + "Background", full_rect(), [image(DIM, cid=oid + "BgImg")])
    content = ui(oid + "Content", name + "Content", at((0, 0), content_size),
                 [image(PANEL, "panel", cid=oid + "ContentImg")] + list(extra), content_children)
    return ui(oid, name, full_rect(), [component], [bg, content])


# --- Pictures ---------------------------------------------------------------------------------------

def _png(path, w, h, pixel, n=4):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a) floats in 0..1 at a point of the unit square
    (y down), sampled n x n per pixel."""
    rows = bytearray()
    for py in range(h):
        rows.append(0)
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = pixel((px + (sx + 0.5) / n) / w, (py + (sy + 0.5) / n) / h)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (n * n)
            if a > 0:
                rows += bytes([int(acc[0] / acc[3] * 255 + 0.5), int(acc[1] / acc[3] * 255 + 0.5),
                               int(acc[2] / acc[3] * 255 + 0.5), int(a * 255 + 0.5)])
            else:
                rows += b"\0\0\0\0"

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(png)


def _rgb(hexcolor):
    return tuple(int(hexcolor[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def _inside_polygon(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def _star(cx, cy, outer, inner):
    import math
    pts = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _coin_pixel(cx, cy, r):
    rim, body, shine = _rgb("#f57f17"), _rgb("#ffc107"), _rgb("#ffe082")

    def pixel(x, y):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d > r:
            return None
        if d > r * 0.86:
            return rim + (1.0,)
        if abs(d - r * 0.62) < r * 0.06:
            return rim + (1.0,)
        if ((x - cx + r * 0.25) ** 2 + (y - cy + r * 0.25) ** 2) ** 0.5 < r * 0.18:
            return shine + (1.0,)
        return body + (1.0,)
    return pixel


def _pictures():
    clear = (0.0, 0.0, 0.0, 0.0)

    def ad_icon(base, mark):
        def pixel(x, y):
            # A rounded square with a play triangle: the rewarded advert.
            m, rad = 0.06, 0.2
            qx, qy = max(abs(x - 0.5) - (0.5 - m - rad), 0), max(abs(y - 0.5) - (0.5 - m - rad), 0)
            if (qx * qx + qy * qy) ** 0.5 > rad:
                return clear
            if _inside_polygon(x, y, [(0.38, 0.28), (0.38, 0.72), (0.74, 0.5)]):
                return mark + (1.0,)
            return base + (1.0,)
        return pixel

    def star(fill, edge):
        outer = _star(0.5, 0.54, 0.48, 0.2)
        core = _star(0.5, 0.54, 0.38, 0.155)

        def pixel(x, y):
            if not _inside_polygon(x, y, outer):
                return clear
            return (fill if _inside_polygon(x, y, core) else edge) + (1.0,)
        return pixel

    coin = _coin_pixel(0.5, 0.5, 0.48)
    back, front = _coin_pixel(0.62, 0.4, 0.36), _coin_pixel(0.38, 0.6, 0.36)
    return {
        "ad_active": (96, ad_icon(_rgb("#ff9800"), _rgb("#ffffff"))),
        "ad_inactive": (96, ad_icon(_rgb("#9e9e9e"), _rgb("#e0e0e0"))),
        "star_gold": (96, star(_rgb("#ffd54f"), _rgb("#ff8f00"))),
        "star_grey": (96, star(_rgb("#cfd8dc"), _rgb("#90a4ae"))),
        "coin": (96, lambda x, y: coin(x, y) or clear),
        "coins_double": (96, lambda x, y: front(x, y) or back(x, y) or clear),
    }


def sprites():
    """Draws the pictures and returns their sprite entries for sprites.json."""
    return draw_sprites(_pictures())


def draw_sprites(pictures):
    """Draws pictures ({name: (size, pixel function)}) as PNG files; returns their sprite entries."""
    entries = []
    for name, (size, pixel) in pictures.items():
        path = "sprites/%s.png" % name
        _png(path, size, size, pixel)
        entries.append({"name": name, "file": path})
    return entries


def templates(write):
    # A coin of the flight; the shake goes on its picture, the flight moves the coin itself.
    write("templates/Coin.json", {"object": {"id": "root", "name": "Coin", "components": [rect(size=(64, 64))],
                                             "children": [ui("icon", "Icon", full_rect(),
                                                             [image(WHITE, "coin", raycast=False)])]}})
    write("data/CoinFlight.json", {"type": "QueueCollectionAnimationData", "fields": {
        "CollectibleTemplate": "Coin", "DisintegrateDistance": 130, "DisintegrateDistanceDeviation": 45}})


# --- The windows ------------------------------------------------------------------------------------

def _disabler():
    return {"type": "ButtonDisabler", "_activeRewarded": "ad_active", "_nonActiveRewarded": "ad_inactive"}


def free_coins_window():
    children = [
        label("fcTitle", "FREE COINS", (0, 200), (500, 80), 52, INK),
        icon("fcCoin", "coin", (0, 60), (150, 150)),
        label("fcAmount", "+%d" % FREE_COINS_REWARD, (0, -60), (300, 80), 60, "#f57f17ff"),
        button("fcAd", "FreeCoinsAd", (0, -175), (400, 100), GREEN, [
            icon("fcAdIcon", "ad_active", (-120, 0), (68, 68), cid="fcAdIconImg", name="FreeCoinsAdIcon"),
            label("fcAdText", "GET", (30, 0), (200, 80), 46),
        ], cid="fcAdButton"),
        close_button("fcClose", "FreeCoinsClose", (255, 225)),
    ]
    comp = {"type": "FreeCoins", "_background": "@fcBg", "_contentWindow": "@fcContent", "_open": "@fcOpenButton",
            "_close": "@fcCloseButton", "_getWithAd": "@fcAdButton", "_rewardedImage": "@fcAdIconImg",
            "_buttonDisabler": "@fcDisabler", "gameConstantsHolder": "GameConstants"}
    return window("fc", "FreeCoinsWindow", comp, children, (580, 540), [dict(_disabler(), id="fcDisabler")])


def free_slot_window():
    def ad_button(oid, name, img):
        return button(oid, name, (0, -205), (420, 96), BLUE, [
            icon(oid + "Icon", "ad_active", (-130, 0), (64, 64), cid=img, name=name + "Icon"),
            label(oid + "Text", "FREE", (30, 0), (220, 80), 44),
        ], cid=oid + "Button")
    # The picture stands clear of the message below it, which may take two lines.
    slot_picture = ui("fsPicture", "SlotPicture", at((0, 132), (96, 144)), [image("#90a4aeff", "button", raycast=False)], [
        ui("fsLockBody", "LockBody", at((0, -10), (58, 46)), [image("#ffca28ff", "button", raycast=False)]),
        ui("fsLockBow", "LockBow", at((0, 21), (36, 40)), [image("#ffca28ff", "pill", raycast=False)], [
            ui("fsLockHole", "LockHole", at((0, -4), (16, 23)), [image("#90a4aeff", "pill", raycast=False)])]),
    ])
    default_set = ui("fsDefault", "FreeSlotDefault", full_rect(), [], [
        label("fsDefaultText", "Unlock one more parking slot", (0, 8), (540, 80), 32, INK, bold=False),
        ad_button("fsAd", "FreeSlotAd", "fsAdIconImg"),
        close_button("fsClose", "FreeSlotClose", (265, 285)),
    ])
    near_defeat_set = ui("fsNear", "FreeSlotNearDefeat", full_rect(), [], [
        label("fsNearText", "No room left! Take one more slot", (0, 8), (540, 80), 32, "#c62828ff"),
        ad_button("fsAdNear", "FreeSlotAdNearDefeat", "fsAdNearIconImg"),
        button("fsCloseNear", "FreeSlotCloseNearDefeat", (0, -282), (300, 56), "#00000000", [
            label("fsCloseNearText", "No, thanks", (0, 0), (300, 56), 32, "#8d6e63ff", bold=False)],
            sprite="pill", cid="fsCloseNearButton"),
    ], active=False)
    children = [
        label("fsTitle", "EXTRA SLOT", (0, 250), (500, 80), 52, INK),
        slot_picture,
        button("fsCoins", "FreeSlotCoins", (0, -95), (420, 96), GREEN, [
            icon("fsCoinsIcon", "coin", (-130, 0), (62, 62)),
            label("fsCoinsText", "160", (30, 0), (220, 80), 46, cid="fsCoinsTextC"),
        ], cid="fsCoinsButton"),
        default_set,
        near_defeat_set,
        ui("fsNotice", "FreeSlotNotEnoughCoins", at((0, 365), (460, 84)), [image("#c62828ff", "pill", raycast=False)], [
            label("fsNoticeText", "Not enough coins!", (0, 0), (440, 70), 38, cid="fsNoticeTextC")]),
    ]
    comp = {"type": "FreeSlot", "_background": "@fsBg", "_contentWindow": "@fsContent", "_defaultWindow": "@fsDefault",
            "_nearDefeatWindow": "@fsNear", "_close": "@fsCloseButton", "_closeNearDefeat": "@fsCloseNearButton",
            "_getWithAd": "@fsAdButton", "_getWithAdNearDefeat": "@fsAdNearButton", "_getWithMoney": "@fsCoinsButton",
            "_getWithMoneyText": "@fsCoinsTextC", "_notEnoughCoinsPopup": "@fsNotice",
            "_notEnoughCoinsText": "@fsNoticeTextC", "_rewardedImage": "@fsAdIconImg", "_buttonDisabler": "@fsDisabler"}
    return window("fs", "FreeSlotWindow", comp, children, (600, 640), [dict(_disabler(), id="fsDisabler")])


def defeat_window():
    children = [
        label("dfTitle", "LEVEL FAILED", (0, 165), (520, 80), 54, "#c62828ff"),
        label("dfText", "No parking slot left for the queue", (0, 40), (520, 84), 32, INK, bold=False),
        button("dfRetry", "DefeatRetry", (0, -120), (380, 104), ORANGE, [label("dfRetryText", "RETRY", (0, 0), (300, 80), 48)],
               cid="dfRetryButton"),
    ]
    comp = {"type": "DefeatPanel", "_background": "@dfBg", "_contentWindow": "@dfContent", "_btnRetry": "@dfRetryButton"}
    return window("df", "DefeatWindow", comp, children, (580, 460))


def win_window(coins_after):
    stars = [icon("winStar%d" % k, "star_grey", (x, 95 + (18 if k == 2 else 0)), (s, s), cid="winStar%dImg" % k)
             for k, x, s in ((1, -120, 100), (2, 0, 124), (3, 120, 100))]
    ribbon = ui("winRibbon", "WinRibbon", at((0, 330), (540, 120)), [], [
        ui("winRibbonBand", "Band", at((0, 0), (540, 100)), [image("#ffb300ff", "pill", raycast=False)], [
            label("winRibbonText", "WELL DONE!", (0, 0), (500, 90), 54)]),
    ] + stars)
    coins_after["components"][0] = at((75, 75), (150, 90))
    coins_after["components"][1].update({"fontSize": 64, "bold": True, "color": "#f57f17ff", "alignment": "MiddleLeft"})
    coins_after["active"] = True
    content = [
        ribbon,
        label("winLevel", "LEVEL", (0, 190), (500, 80), 56, INK, cid="winLevelC"),
        icon("winRewardCoin", "coin", (-50, 75), (90, 90)),
        coins_after,
        button("winX2", "WinClaimX2", (0, -90), (440, 112), GREEN, [
            icon("winX2Icon", "ad_active", (-140, 0), (74, 74), cid="winX2IconImg", name="WinClaimX2Icon"),
            label("winX2Label", "x2", (-50, 0), (90, 80), 44),
            label("winX2Text", "40", (45, 0), (110, 80), 50, cid="winX2TextC"),
            icon("winX2Coin", "coin", (125, 0), (52, 52)),
        ], cid="winX2Button"),
        button("winClaim", "WinClaim", (0, -225), (330, 84), "#8d6e63ff", [
            label("winClaimLabel", "CLAIM", (-50, 0), (160, 70), 38),
            label("winClaimText", "20", (60, 0), (80, 70), 38, cid="winClaimTextC"),
            icon("winClaimCoin", "coin", (115, 0), (40, 40)),
        ], cid="winClaimButton"),
    ]
    bg = ui("winBg", "WinBackground", full_rect(), [image(DIM, cid="winBgImg")])
    win_content = ui("winContent", "WinContent", at((0, -40), (600, 620)), [image(PANEL, "panel")], content)
    # The card the coins fly from says what the number is.
    coins_window = ui("coinsWin", "CoinsWindow", at((0, 0), (420, 320)), [image(PANEL, "panel")], [
        label("coinsWinTitle", "YOU EARNED", (0, 112), (380, 60), 40, INK),
        icon("coinsWinCoin", "coin", (0, 18), (120, 120)),
        label("coinsWinText", "0", (0, -100), (300, 80), 60, "#f57f17ff", cid="coinsWinTextC"),
    ])
    comp = {"type": "WinPanel", "_background": "@winBg", "_contentWindow": "@winContent", "_coinsWindow": "@coinsWin",
            "_btnNext": "@winClaimButton", "_btnNextx2": "@winX2Button", "_btnNextx2Image": "@winX2IconImg",
            "_claimx2WithoutAd": "coins_double", "_claimText": "@winClaimTextC", "_claimx2Text": "@winX2TextC",
            "_levelText": "@winLevelC", "_coinText": "@coinsWinTextC", "_movableObjects": "@winRibbon",
            "_pointsToMoveUpDown": 14, "_collectionAnimation": "@coinFlightC", "_spinsCountCollectionTarget": "@walletCoin"}
    return ui("win", "WinWindow", full_rect(), [comp], [bg, win_content, coins_window]), [
        "@winStar%dImg" % k for k in (1, 2, 3)]


def wallet():
    return ui("wallet", "Wallet", hud.below_banner(16, hud.ROW2_Y, (170, 72), anchor_x=0, pivot=(0, 1)),
              [image("#00000066", "pill", raycast=False), {"type": "CoinsService", "_coinTxt": "@walletTextC"}], [
                  icon("walletCoin", "coin", (-54, 0), (60, 60), name="WalletCoin"),
                  ui("walletText", "WalletText", at((28, 0), (104, 64)),
                     [text("0", 40, bold=True, align="MiddleLeft", cid="walletTextC")]),
              ])


def free_coins_open_button():
    return ui("fcOpen", "FreeCoinsOpen", hud.below_banner(226, hud.ROW2_Y - 36, (64, 64), anchor_x=0, pivot=(0.5, 0.5)),
              [image(GREEN, "circle", cid="fcOpenImg"), {"type": "Button", "id": "fcOpenButton"}],
              [label("fcOpenPlus", "+", (0, 3), (64, 64), 48)])


def level_windows(objects):
    """Puts the wallet and the windows into a level scene's object list (returned)."""
    hud = next(o for o in objects if o.get("id") == "hud")
    children = hud["children"]
    coins_after = next(c for c in children if c.get("id") == "coinsAfter")
    children.remove(coins_after)
    fade_at = next(i for i, c in enumerate(children) if c.get("id") == "fade")
    win, stars = win_window(coins_after)
    windows_root = ui("windows", "Windows", full_rect(), [{"type": "SceneObjectsBlock", "_block": "@blocker"}], [
        free_coins_window(), free_slot_window(), defeat_window(), win])
    children[fade_at:fade_at] = [
        free_coins_open_button(),
        ui("blocker", "InputBlocker", full_rect(), [image("#00000000")], active=False),
        windows_root,
        wallet(),
        ui("coinFlight", "CoinFlight", full_rect(), [{"type": "QueueCollectionAnimation", "id": "coinFlightC",
                                                      "_animationData": "CoinFlight", "_collectibleStart": "@coinsWinCoin"}]),
    ]
    hud_service = next(c for c in hud["components"] if c.get("type") == "UIService")
    hud_service.update({"_starsAfterLevel": stars, "_yellowStar": "star_gold", "_grayStar": "star_grey"})
    return objects
