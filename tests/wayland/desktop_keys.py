"""Keys for a desktop whose seat takes no virtual keyboard: wtype's arguments (the part of them
the end-to-end scripts use) turned into presses and releases, for an input driver that sends
them its own way.

    text        each character pressed and released
    -k NAME     the named key pressed and released
    -M MOD      the modifier pressed (shift, ctrl)
    -m MOD      the modifier released
"""

# X keysyms, which GNOME's remote desktop takes, and Linux input codes, which KWin's fake input
# takes, of every key the scripts press.
_NAMED = {
    "Tab": (0xFF09, 15),
    "Return": (0xFF0D, 28),
    "Escape": (0xFF1B, 1),
    "Right": (0xFF53, 106),
    "End": (0xFF57, 107),
    "shift": (0xFFE1, 42),
    "ctrl": (0xFFE3, 29),
}
_LETTER_CODES = dict(zip("qwertyuiop", range(16, 26)))
_LETTER_CODES.update(zip("asdfghjkl", range(30, 39)))
_LETTER_CODES.update(zip("zxcvbnm", range(44, 51)))
_DIGIT_CODES = dict(zip("1234567890", range(2, 12)))


def key(name):
    """(keysym, Linux code) of a key name or of one lower-case letter or digit."""
    if name in _NAMED:
        return _NAMED[name]
    if name in _LETTER_CODES:
        return ord(name), _LETTER_CODES[name]
    if name in _DIGIT_CODES:
        return ord(name), _DIGIT_CODES[name]
    raise SystemExit("no key for %r" % name)


def strokes(args):
    """wtype's arguments as a list of (key, pressed)."""
    out = []
    words = iter(args)
    for word in words:
        if word in ("-k", "-M", "-m"):
            name = next(words)
            if word == "-k":
                out += [(key(name), True), (key(name), False)]
            else:
                out.append((key(name), word == "-M"))
        else:
            for char in word:
                out += [(key(char), True), (key(char), False)]
    return out
