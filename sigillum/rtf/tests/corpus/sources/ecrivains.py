"""Every hand-made file of the corpus, by the program whose RTF it imitates."""
import f_cocoa  # noqa: F401
import f_wordpad  # noqa: F401
import f_outlook  # noqa: F401
import f_word_mac  # noqa: F401
import f_word  # noqa: F401
import f_divers  # noqa: F401

from outils import FICHIERS


def tous():
    return dict(FICHIERS)
