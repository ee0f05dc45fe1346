"""What a sprite source hands back: one finished image, with its frame size when it is a sheet."""


class Art:
    def __init__(self, name, canvas, frame=None, note=""):
        self.name = name          # file name under assets/images/
        self.canvas = canvas
        self.frame = frame        # (w, h) of one frame, or None for a single picture
        self.note = note
