"""OpenColorIO's side of the .cube interop tests: it reads our files and bakes its own.

  ocio_cube.py apply FILE   each "r g b" line of stdin through FILE's 3D LUT, trilinear, one line out
  ocio_cube.py bake SIZE    a SIZE-point iridas .cube of the reference grade, on stdout
  ocio_cube.py grade        each "r g b" line of stdin through the reference grade itself

Exit status 3 with a message on stderr when OpenColorIO is not installed.
"""

import sys

try:
    import PyOpenColorIO as ocio
except ImportError as error:
    sys.stderr.write(f"{sys.executable}: PyOpenColorIO is missing ({error}); "
                     "run scripts/setup (it installs python3-pyopencolorio)\n")
    sys.exit(3)

SCENE = "scene"
GRADED = "graded"


def reference_config():
    """A scene space and a graded one: an ASC CDL whose saturation mixes the channels, so a cube
    read with its axes swapped cannot pass, and whose slopes and offsets leave 0..1 on both sides."""
    config = ocio.Config.CreateRaw()
    # The raw space is data: OpenColorIO passes it through untouched, so grade from a space of our own.
    config.addColorSpace(ocio.ColorSpace(name=SCENE))
    graded = ocio.ColorSpace(name=GRADED)
    cdl = ocio.CDLTransform(slope=[1.1, 0.9, 0.8], offset=[0.02, -0.01, 0.03], power=[1.2, 0.9, 1.0], sat=0.8)
    graded.setTransform(cdl, ocio.COLORSPACE_DIR_FROM_REFERENCE)
    config.addColorSpace(graded)
    config.validate()
    return config


def apply_each(processor):
    cpu = processor.getDefaultCPUProcessor()
    for line in sys.stdin:
        if line.strip():
            rgb = [float(v) for v in line.split()]
            print(" ".join(repr(v) for v in cpu.applyRGB(rgb)))


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "apply" and len(argv) == 3:
        # Trilinear, as our sampler, asked for by name: OpenColorIO's "best" for a 3D LUT is
        # tetrahedral, which splits each cell into six tetrahedra and so gives other values between
        # the lattice points (on a graded page some 2e-4 away from trilinear, twenty times the bound).
        lut = ocio.FileTransform(argv[2], interpolation=ocio.INTERP_LINEAR)
        apply_each(ocio.Config.CreateRaw().getProcessor(lut))
    elif command == "bake" and len(argv) == 3:
        baker = ocio.Baker(reference_config(), "iridas_cube", SCENE, GRADED, cubeSize=int(argv[2]))
        sys.stdout.write(baker.bake())
    elif command == "grade" and len(argv) == 2:
        apply_each(reference_config().getProcessor(SCENE, GRADED))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
