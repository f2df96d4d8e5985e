"""The committed mechanism pictures: each reaction with steps has a picture of its own, none of
them the "not available" card, each narrow enough for the reactions page; a reaction without
steps keeps the card."""
import io
import os
import sys
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "pictures"))
# Appended, so that "reactions" stays the picture generator and not the data tool of that name.
sys.path.append(os.path.join(REPO, "data", "tools"))
import common  # noqa: E402
import mechanisms  # noqa: E402
import reactions  # noqa: E402
from PIL import Image  # noqa: E402


def pixels(img):
    img = img.convert("RGB")
    return img.size, img.tobytes()


class MechanismPictureTest(unittest.TestCase):
    def test_pictures(self):
        buffer = io.BytesIO()
        common.quantize(reactions.no_mechanism_picture(), 8).save(buffer, "GIF")
        card = pixels(Image.open(buffer))
        with_steps = set(mechanisms.read())
        seen = {}
        for n, row in enumerate(common.read_table("Reaction"), start=1):
            name = row["orga"]
            with self.subTest(name):
                img = Image.open(os.path.join(common.DATA_OUT, "orga", "%dm.gif" % n))
                if name not in with_steps:
                    self.assertEqual(pixels(img), card)
                    continue
                self.assertNotEqual(pixels(img), card)
                self.assertLessEqual(img.width, reactions.MECHANISM_WIDTH)
                self.assertNotIn(pixels(img), seen, "same picture as %s" % seen.get(pixels(img)))
                seen[pixels(img)] = name


if __name__ == "__main__":
    unittest.main()
