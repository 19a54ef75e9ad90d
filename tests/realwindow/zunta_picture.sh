#!/bin/bash
# An item with a picture in the real window: the picture attached from a
# terminal (zunta-data picture) stands beside the item's text in its own
# colours, enlarged by a whole factor, and F3 opens it whole. It leaves the
# pictures build/realwindow_item_picture.png and
# build/realwindow_item_picture_whole.png to be looked at, and checks that
# the picture's two colours fill two equal blocks side by side.
#
#   bash zunta_picture.sh BUILD-DIR
#
# Every wait is bounded, so the test fails instead of hanging.
set -u

# shellcheck source-path=SCRIPTDIR source=../support/x_session.bash
source "$(dirname "$0")/../support/x_session.bash"

# write_png FILE: a 48 x 32 PNG, its left half red (E01010) and its right
# half blue (1030C0), with a thin black frame.
write_png() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
width, height = 48, 32
rows = []
for y in range(height):
    row = bytearray()
    for x in range(width):
        if x == 0 or y == 0 or x == width - 1 or y == height - 1:
            row += bytes((0, 0, 0))
        else:
            row += bytes((0xE0, 0x10, 0x10)) if x < width // 2 else bytes((0x10, 0x30, 0xC0))
    rows.append(b"\x00" + bytes(row))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
    out.write(chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))
PY
}

# colour_blocks PNG: "RED-WIDTH RED-HEIGHT BLUE-WIDTH BLUE-HEIGHT GAP" of the
# bounding boxes of the picture's two colours on the screen (GAP: from the
# red box's right edge to the blue box's left one).
colour_blocks() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
at, idat = 8, b""
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
raw = zlib.decompress(idat)
stride = 1 + 3 * width
boxes = {}
for y in range(height):
    row = raw[y * stride + 1:(y + 1) * stride]
    for name, colour in (("red", b"\xe0\x10\x10"), ("blue", b"\x10\x30\xc0")):
        x = row.find(colour)
        while x != -1 and x % 3 != 0:
            x = row.find(colour, x + 1)
        if x == -1:
            continue
        last = row.rfind(colour)
        while last % 3 != 0:
            last = row.rfind(colour, 0, last)
        box = boxes.setdefault(name, [width, height, 0, 0])
        box[0], box[1] = min(box[0], x // 3), min(box[1], y)
        box[2], box[3] = max(box[2], last // 3 + 1), max(box[3], y + 1)
red, blue = boxes.get("red", [0, 0, 0, 0]), boxes.get("blue", [0, 0, 0, 0])
print(red[2] - red[0], red[3] - red[1], blue[2] - blue[0], blue[3] - blue[1], blue[0] - red[2])
PY
}

if [ "${1:-}" != "--inside" ]; then
  prepare_x_run "${1:-}" zunta zunta-sample zunta-data
  need_tools xwd python3
  printf 'class 5А\npupil Иванов И.\ntest 1\nchoice 2\nКакого цвета левая половина рисунка?\nanswers\n+Красного\nСинего\nend\n' \
    >"$work/school.txt"
  mkdir "$work/data"
  make_school "$work/data" "$work/school.txt"
  write_png "$work/halves.png"
  "$build/zunta-data" --dir "$work/data" picture --test 1 --item 1 "$work/halves.png" >/dev/null ||
    fail "zunta-data could not attach the picture"
  run_inside_x 100 "$build" "$work"
fi

build=$2
work=$3
zunta=$build/zunta

start_zunta "$work/data"
press Return Return Return Return  # "Выполнять задания", the class, the pupil, test 1
sleep 0.8
screenshot "$build/realwindow_item_picture.png"
press F3                           # the picture whole
sleep 0.8
screenshot "$build/realwindow_item_picture_whole.png"
press Escape Escape Down Return Return  # back, abort the session, "Да"
press End Return                        # "Выход"
finish_zunta

# The window doubles the 640 x 480 picture: beside the text the 46 x 30
# inside of the picture is enlarged by a whole factor, so each half is a
# block of equal width (23 times the factor, times 2), the two touching.
read -r red_w red_h blue_w blue_h gap < <(colour_blocks "$build/realwindow_item_picture.png")
[ "$red_w" -gt 46 ] || fail "the picture is not beside the text (red block ${red_w}x${red_h})"
[ "$red_w" = "$blue_w" ] && [ "$red_h" = "$blue_h" ] || fail "the halves differ: ${red_w}x${red_h}, ${blue_w}x${blue_h}"
[ $((red_w % 46)) = 0 ] || fail "not enlarged by a whole factor: a half is $red_w pixels wide"
[ "$gap" = 0 ] || fail "the halves do not touch (gap $gap)"
read -r whole_w _ < <(colour_blocks "$build/realwindow_item_picture_whole.png")
[ "$whole_w" -gt "$red_w" ] || fail "F3 did not open the picture larger ($whole_w against $red_w)"
echo "zunta_picture: passed"
