"""The game's sounds, synthesised: the one-shot clips, the engine's loop and the background music.

Each clip tells its event apart by its rhythm and its colour: a number of notes and a length of its own
(the frontend tests hold them to that), a click for a button, a thud for a bump, a jingle for coins, a
rising chime for an advert's reward. The music is a 32-second loop in C major at 120 beats a minute,
sixteen bars in two halves with their own tunes over a slow chord change, soft enough to leave on; its
tails run over into its start, so that the loop has no seam. It is stored as 4-bit IMA ADPCM at 16 kHz
(a quarter of plain 16-bit samples), which SDL decodes; the one-shots are short 16-bit files.
"""
import hashlib
import math
import operator
import os
import struct
import wave
from array import array
from itertools import accumulate, repeat

RATE = 22050
MUSIC_RATE = 16000
TURN = 2 * math.pi


class Track:
    """A mono buffer that notes are mixed into; with `wrap`, what runs past the end comes in at the start."""

    def __init__(self, seconds, rate=RATE, wrap=False, samples=None):
        self.rate = rate
        self.wrap = wrap
        self.data = array("f", bytes(4 * (samples if samples is not None else int(seconds * rate))))

    def add(self, start, samples):
        n = len(self.data)
        at = int(round(start * self.rate)) % n if self.wrap else int(round(start * self.rate))
        while samples and at < n:
            part = samples[:n - at]
            self.data[at:at + len(part)] = array("f", map(operator.add, self.data[at:at + len(part)], part))
            samples = samples[len(part):] if self.wrap else []
            at = 0


def _noise(seed):
    """A repeatable stream of values in [-1, 1)."""
    state = seed & 0xFFFFFFFF or 1
    while True:
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        yield state / 2147483648.0 - 1.0


def envelope(n, rate, attack=0.004, decay=None, release=0.02):
    """Gains for n samples: a linear rise over `attack`, an exponential fade with time constant `decay`
    (None: held) and a linear release at the end, so that no note ends in a click."""
    if n <= 0:
        return []
    step = math.exp(-1.0 / (decay * rate)) if decay else 1.0
    gains = list(accumulate(repeat(step, n - 1), operator.mul, initial=1.0))
    rise = max(1, int(attack * rate))
    for i in range(min(rise, n)):
        gains[i] *= i / rise
    fall = max(1, int(min(release, n / rate / 3) * rate))
    for i in range(max(0, n - fall), n):
        gains[i] *= (n - i) / fall
    return gains


def tone(freq, seconds, rate=RATE, volume=0.3, attack=0.004, decay=None, harmonics=((1, 1.0),), sweep_to=None, vibrato=0.0,
         release=0.02):
    """A note: `harmonics` are (multiple, weight); `decay` is the time constant of an exponential fade
    (None: held, with a short release); `sweep_to` glides the pitch; `vibrato` is its depth in semitones."""
    n = int(seconds * rate)
    sin = math.sin
    if sweep_to is None and not vibrato:
        phases = list(map(operator.mul, range(n), repeat(TURN * freq / rate)))
    else:
        phases, phase = [0.0] * n, 0.0
        for i in range(n):
            t = i / rate
            f = freq if sweep_to is None else freq * (sweep_to / freq) ** (t / seconds)
            if vibrato:
                f *= 2 ** (vibrato * sin(TURN * 5.5 * t) / 12)
            phase += TURN * f / rate
            phases[i] = phase
    wave_ = [0.0] * n
    for mult, weight in harmonics:
        part = map(operator.mul, map(sin, map(operator.mul, phases, repeat(mult))), repeat(weight * volume))
        wave_ = list(map(operator.add, wave_, part))
    return list(map(operator.mul, wave_, envelope(n, rate, attack, decay, release)))


def noise_burst(seconds, rate=RATE, volume=0.3, decay=0.03, seed=1, smooth=0.0, rise=0.002):
    """Noise that fades; `smooth` (0 to 1) takes its top off, for a softer hiss or a thud."""
    n = int(seconds * rate)
    out = [0.0] * n
    rnd = _noise(seed)
    last = 0.0
    for i in range(n):
        t = i / rate
        last = last * smooth + next(rnd) * (1 - smooth)
        out[i] = last * volume * min(1.0, t / rise) * math.exp(-t / decay) * min(1.0, (seconds - t) / 0.01)
    return out


def bell(freq, seconds, rate=RATE, volume=0.25, decay=0.25):
    """A struck metal sound: partials that are not whole multiples, the high ones dying first."""
    n = int(seconds * rate)
    partials = ((1.0, 1.0, 1.0), (2.76, 0.5, 0.45), (5.4, 0.25, 0.25), (8.93, 0.12, 0.15))
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        s = 0.0
        for mult, weight, life in partials:
            s += weight * math.exp(-t / (decay * life)) * math.sin(TURN * freq * mult * t)
        out[i] = s * volume * min(1.0, t / 0.002) * min(1.0, (seconds - t) / 0.01)
    return out


def midi(note):
    return 440.0 * 2 ** ((note - 69) / 12)


# --- Files ------------------------------------------------------------------------------------------

def _samples16(data):
    peak = max(1e-9, max(abs(v) for v in data))
    scale = min(1.0, 0.95 / peak)  # never clips
    return [max(-32768, min(32767, int(round(v * scale * 32767)))) for v in data]


def write_pcm(path, data, rate=RATE):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(data), *_samples16(data)))


_STEPS = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
          107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
          876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
          5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
          27086, 29794, 32767]
_INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256
BLOCK_SAMPLES = (BLOCK_BYTES - 4) * 2 + 1  # 505: the header's sample and two to a byte


def write_adpcm(path, data, rate, note=""):
    """Mono 4-bit IMA ADPCM in blocks of 256 bytes; the length must be whole blocks, since a decoder
    would pad a short last block with silence, a gap in a loop. `note` goes into the file's comment."""
    pcm = _samples16(data)
    assert len(pcm) % BLOCK_SAMPLES == 0, "a whole number of blocks"
    out = bytearray()
    index = 0
    for b in range(0, len(pcm), BLOCK_SAMPLES):
        block = pcm[b:b + BLOCK_SAMPLES]
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        codes = []
        for sample in block[1:]:
            step = _STEPS[index]
            diff = sample - predictor
            code = 8 if diff < 0 else 0
            diff = abs(diff)
            moved = step >> 3
            if diff >= step:
                code |= 4
                diff -= step
                moved += step
            if diff >= step >> 1:
                code |= 2
                diff -= step >> 1
                moved += step >> 1
            if diff >= step >> 2:
                code |= 1
                moved += step >> 2
            predictor = max(-32768, min(32767, predictor - moved if code & 8 else predictor + moved))
            index = max(0, min(88, index + _INDEX_MOVES[code & 7]))
            codes.append(code)
        for k in range(0, len(codes), 2):
            out.append(codes[k] | (codes[k + 1] << 4))
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK_BYTES // BLOCK_SAMPLES, BLOCK_BYTES, 4, 2, BLOCK_SAMPLES)
    fact = struct.pack("<I", len(pcm))
    comment = note.encode() + b"\0" * (2 - len(note) % 2)
    info = b"INFO" + b"ICMT" + struct.pack("<I", len(comment)) + comment
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact + \
        b"LIST" + struct.pack("<I", len(info)) + info + b"data" + struct.pack("<I", len(out)) + bytes(out)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def write_beeps(path, parts, volume=0.35):
    """A plain clip of sine beeps: parts are (frequency in Hz or 0 for a rest, seconds), in order."""
    track = Track(sum(secs for _, secs in parts))
    at = 0.0
    for freq, secs in parts:
        if freq:
            track.add(at, tone(freq, secs, volume=volume, attack=0.005, release=0.01))
        at += secs
    write_pcm(path, track.data)


# --- The one-shots ----------------------------------------------------------------------------------

def one_shots():
    """name: (seconds, notes as (start, samples))"""
    clips = {}
    # A button: a short bright click.
    clips["button"] = (0.05, [(0, tone(1750, 0.04, volume=0.3, attack=0.001, decay=0.008, harmonics=((1, 1.0), (2.01, 0.3)))),
                             (0, noise_burst(0.01, volume=0.12, decay=0.002, seed=3))])
    # A tapped vehicle sets off: a quick upward blip.
    clips["tap"] = (0.17, [(0, tone(330, 0.16, volume=0.3, attack=0.003, decay=0.06, sweep_to=660,
                                    harmonics=((1, 1.0), (3, 0.15))))])
    # A bump: a low thud with a knock in it.
    clips["hit"] = (0.32, [(0, tone(170, 0.3, volume=0.45, attack=0.002, decay=0.08, sweep_to=55)),
                          (0, noise_burst(0.12, volume=0.35, decay=0.025, seed=7, smooth=0.7))])
    # A full vehicle leaves: a soft rush of air rising and falling.
    hiss = noise_burst(0.56, volume=0.3, decay=10.0, seed=11, smooth=0.85, rise=0.25)
    hiss = [v * math.exp(-max(0.0, i / RATE - 0.25) / 0.08) for i, v in enumerate(hiss)]
    clips["moving"] = (0.58, [(0, hiss), (0, tone(95, 0.56, volume=0.12, attack=0.2, decay=0.2, sweep_to=140))])
    # A vehicle fills: a two-note door chime, high then lower.
    clips["full"] = (0.5, [(0, bell(midi(88), 0.2, decay=0.08)), (0.16, bell(midi(84), 0.34, decay=0.1))])
    # Not enough coins: two low buzzes.
    buzz = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))
    clips["nocoin"] = (0.24, [(0, tone(140, 0.08, volume=0.25, attack=0.003, harmonics=buzz)),
                             (0.13, tone(140, 0.08, volume=0.25, attack=0.003, harmonics=buzz))])
    # Paid with coins: coins clinking, three quick metallic strikes and a ring.
    clips["getwithcoins"] = (0.55, [(0.0, bell(midi(95), 0.1, decay=0.025, volume=0.2)),
                                   (0.09, bell(midi(100), 0.1, decay=0.025, volume=0.2)),
                                   (0.18, bell(midi(103), 0.36, decay=0.09, volume=0.22))])
    # An advert's reward: a soft chime climbing four notes of a chord.
    soft = ((1, 1.0), (2, 0.25))
    clips["getwithad"] = (0.8, [(k * 0.11, tone(midi(n), 0.5 if k == 3 else 0.14, volume=0.22, attack=0.005,
                                                decay=0.16 if k == 3 else 0.035, harmonics=soft))
                                for k, n in enumerate((72, 76, 79, 84))])
    # Sort: five quick sparkles going up.
    clips["sort"] = (0.36, [(k * 0.06, tone(midi(n), 0.07, volume=0.2, attack=0.002, decay=0.015, harmonics=((1, 1.0), (4, 0.2))))
                           for k, n in enumerate((84, 88, 91, 96, 100))])
    # A win: a fanfare, three short notes, a long one and its answer.
    brass = ((1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1))
    win = [(0.0, 67, 0.12), (0.14, 72, 0.12), (0.28, 76, 0.12), (0.42, 79, 0.4), (0.7, 84, 0.5)]
    clips["win"] = (1.25, [(at, tone(midi(n), d, volume=0.22, attack=0.006, decay=0.12 if d < 0.2 else 0.22, harmonics=brass))
                          for at, n, d in win])
    # A defeat: three falling notes, the last one sagging.
    clips["fail"] = (1.05, [(0.0, tone(midi(67), 0.22, volume=0.25, decay=0.09, harmonics=brass)),
                           (0.26, tone(midi(63), 0.22, volume=0.25, decay=0.09, harmonics=brass)),
                           (0.52, tone(midi(60), 0.5, volume=0.25, decay=0.2, harmonics=brass, vibrato=0.3, sweep_to=midi(58.5)))])
    return clips


def engine_loop():
    """A second of motor rumble made of whole-hertz parts, so that it repeats without a seam."""
    n = RATE
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        throb = 0.75 + 0.25 * math.sin(TURN * 11 * t)
        out[i] = 0.3 * throb * (math.sin(TURN * 55 * t) + 0.5 * math.sin(TURN * 110 * t) + 0.25 * math.sin(TURN * 165 * t))
    return out


# --- The music --------------------------------------------------------------------------------------

# Two bars to a chord; roots as MIDI notes, chords as the notes of a soft pad.
CHORDS_A = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (59, 62, 67))]
CHORDS_B = [(41, (57, 60, 65)), (43, (59, 62, 67)), (40, (59, 64, 67)), (45, (57, 60, 64))]
# Tunes: (beat within the half, beats long, note); eight bars of four beats each.
TUNE_A = [(0, 1, 76), (1, 0.5, 79), (1.5, 0.5, 76), (2, 1.5, 74), (4, 1, 72), (5, 1, 74), (6, 2, 76),
          (8, 1, 72), (9, 0.5, 76), (9.5, 0.5, 72), (10, 1.5, 69), (12, 1, 67), (13, 1, 69), (14, 2, 72),
          (16, 1, 69), (17, 1, 72), (18, 1, 77), (19, 1, 76), (20, 1, 74), (21, 0.5, 72), (21.5, 0.5, 74), (22, 2, 76),
          (24, 1, 74), (25, 1, 71), (26, 1, 67), (27, 1, 71), (28, 1.5, 74), (29.5, 0.5, 72), (30, 2, 71)]
TUNE_B = [(0, 1.5, 81), (1.5, 0.5, 79), (2, 1, 77), (3, 1, 76), (4, 2, 77), (6, 1, 72), (7, 1, 74),
          (8, 1.5, 79), (9.5, 0.5, 77), (10, 1, 76), (11, 1, 74), (12, 2, 74), (14, 1, 71), (15, 1, 67),
          (16, 1, 76), (17, 1, 79), (18, 1, 83), (19, 1, 79), (20, 2, 76), (22, 1, 74), (23, 1, 71),
          (24, 1, 72), (25, 1, 76), (26, 1, 81), (27, 1, 76), (28, 1.5, 72), (29.5, 0.5, 74), (30, 2, 72)]


def music():
    blocks = (32 * MUSIC_RATE + BLOCK_SAMPLES - 1) // BLOCK_SAMPLES
    track = Track(0, rate=MUSIC_RATE, wrap=True, samples=blocks * BLOCK_SAMPLES)
    beat = len(track.data) / MUSIC_RATE / 64  # sixteen bars of four
    pluck = ((1, 1.0), (2, 0.3), (3, 0.08))
    hat = noise_burst(0.03, rate=MUSIC_RATE, volume=0.05, decay=0.006, seed=5)
    kick = tone(90, 0.2, rate=MUSIC_RATE, volume=0.22, attack=0.002, decay=0.05, sweep_to=45)
    for half, (chords, tune) in enumerate(((CHORDS_A, TUNE_A), (CHORDS_B, TUNE_B))):
        base = half * 32
        for k, (root, pad) in enumerate(chords):
            at = (base + 8 * k) * beat
            for n in pad:  # the pad swells in over the two bars
                track.add(at, tone(midi(n), 8 * beat, rate=MUSIC_RATE, volume=0.035, attack=1.2, decay=6.0))
            for b in range(0, 8, 2):  # the bass walks root and fifth
                track.add(at + b * beat, tone(midi(root + (7 if b % 4 == 2 else 0)), 1.8 * beat, rate=MUSIC_RATE,
                                              volume=0.16, attack=0.01, decay=0.35, harmonics=((1, 1.0), (2, 0.2))))
        for start, length, n in tune:
            track.add((base + start) * beat, tone(midi(n), length * beat + 0.25, rate=MUSIC_RATE, volume=0.12, attack=0.006,
                                                  decay=0.18 + 0.1 * length, harmonics=pluck))
    for b in range(64):  # a light pulse: a soft kick on one and three, a hat between the beats
        if b % 2 == 0 and b % 16 != 14:
            track.add(b * beat, kick)
        track.add((b + 0.5) * beat, hat)
    return track.data


def _comment(path):
    """The comment a file of ours carries, or None."""
    try:
        with open(path, "rb") as f:
            head = f.read(4096)
    except OSError:
        return None
    at = head.find(b"ICMT")
    if at < 0:
        return None
    size = struct.unpack("<I", head[at + 4:at + 8])[0]
    return head[at + 8:at + 8 + size].rstrip(b"\0").decode(errors="replace")


def write_all(assets):
    folder = os.path.join(assets, "audio")
    os.makedirs(folder, exist_ok=True)
    for name, (seconds, notes) in one_shots().items():
        track = Track(seconds)
        for start, samples in notes:
            track.add(start, samples)
        write_pcm(os.path.join(folder, name + ".wav"), track.data)
    write_pcm(os.path.join(folder, "engine.wav"), engine_loop())
    # The music takes seconds to make: it is made again only when this file has changed.
    with open(__file__, "rb") as f:
        made_by = "sounds.py " + hashlib.sha1(f.read()).hexdigest()
    path = os.path.join(folder, "music.wav")
    if _comment(path) != made_by:
        write_adpcm(path, music(), MUSIC_RATE, made_by)
