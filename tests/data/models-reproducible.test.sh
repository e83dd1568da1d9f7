#!/usr/bin/env bash
# The sample models are what scripts/make-models.py makes: regenerating them gives the files of
# data/models again (binary coordinates to within rounding of the maths library, everything else
# exactly), and the script writes no file that the folder lacks.
#
#   models-reproducible.test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d "$build/models-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 "$source/scripts/make-models.py" "$work" >/dev/null
python3 - "$work" "$source/data/models" <<'PY'
import os, struct, sys

made, shipped = sys.argv[1], sys.argv[2]

def binary_records(data):
    """The bytes of a binary model with every coordinate taken out, and the coordinates."""
    n = struct.unpack("<i", data[10:14])[0]
    pos = 18 + n
    skeleton, numbers = bytearray(data[:pos]), []
    while data[pos:pos + 1] != b"|":
        at = data.index(b"@", pos) + 1
        skeleton += data[pos:at]
        numbers += struct.unpack("<%dd" % (n + 1), data[at:at + 8 * (n + 1)])
        pos = at + 8 * (n + 1)
    return bytes(skeleton + data[pos:]), numbers

problems = []
names = sorted(os.listdir(made))
for name in sorted(set(os.listdir(shipped)) - set(names)):
    problems.append("%s is not made by the script" % name)
for name in names:
    path = os.path.join(shipped, name)
    if not os.path.exists(path):
        problems.append("%s is made but not shipped" % name)
        continue
    new, old = open(os.path.join(made, name), "rb").read(), open(path, "rb").read()
    if name.endswith(".vknp"):
        (a, x), (b, y) = binary_records(new), binary_records(old)
        if a != b or len(x) != len(y) or any(abs(p - q) > 1e-12 for p, q in zip(x, y)):
            problems.append("%s differs from what the script makes" % name)
    elif new != old:
        problems.append("%s differs from what the script makes" % name)
if problems:
    sys.exit("FAIL: " + "; ".join(problems) + " (run python3 scripts/make-models.py)")
print("%d sample models reproduced" % len(names))
PY
