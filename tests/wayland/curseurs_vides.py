#!/usr/bin/python3
"""Writes a cursor theme whose pointers are all fully transparent:
    curseurs_vides.py DIR      (the theme is DIR/vide)
The headless compositor of the test session has no cursor plane: it draws its
pointer into every frame it renders, screen copies included, whatever a client
asks. With this theme (the compositor's `seat * xcursor_theme vide`, and
XCURSOR_THEME for the programs) the pointer leaves no pixel on the screen, so
that tests can compare screens whole.
"""
import os
import struct
import sys

TAILLE = 24
IMAGE = 0xFFFD0002  # an Xcursor image chunk

# Every name a compositor or Qt asks for a pointer shape.
NOMS = """left_ptr default arrow top_left_arrow left_arrow cross crosshair tcross
cross_reverse diamond_cross hand1 hand2 pointer pointing_hand watch wait progress
left_ptr_watch xterm text ibeam fleur move size_all all-scroll grab grabbing
openhand closedhand dnd-move dnd-copy dnd-none copy alias not-allowed forbidden
col-resize row-resize split_h split_v sb_h_double_arrow sb_v_double_arrow
h_double_arrow v_double_arrow size_hor size_ver size_bdiag size_fdiag
ew-resize ns-resize nesw-resize nwse-resize e-resize w-resize n-resize s-resize
ne-resize nw-resize se-resize sw-resize top_side bottom_side left_side right_side
top_left_corner top_right_corner bottom_left_corner bottom_right_corner
question_arrow help whats_this context-menu cell vertical-text zoom-in zoom-out
blank""".split()


def curseur():
    # File header (magic, its size, version, one table entry), the entry
    # (type, nominal size, where the chunk starts), then the chunk: its
    # header (size, type, nominal size, version, width, height, hot spot,
    # delay) and its pixels, all zero (transparent).
    entete = struct.pack("<4s3I", b"Xcur", 16, 0x10000, 1)
    table = struct.pack("<3I", IMAGE, TAILLE, 16 + 12)
    morceau = struct.pack("<9I", 36, IMAGE, TAILLE, 1, TAILLE, TAILLE, 0, 0, 0)
    return entete + table + morceau + bytes(TAILLE * TAILLE * 4)


def main():
    theme = os.path.join(sys.argv[1], "vide")
    dossier = os.path.join(theme, "cursors")
    os.makedirs(dossier, exist_ok=True)
    with open(os.path.join(theme, "index.theme"), "w") as f:
        f.write("[Icon Theme]\nName=vide\n")
    donnees = curseur()
    for nom in NOMS:
        with open(os.path.join(dossier, nom), "wb") as f:
            f.write(donnees)


if __name__ == "__main__":
    main()
