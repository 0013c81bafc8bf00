"""Parses an SVG file with a real XML parser (expat, through ElementTree) and reports what a
viewer would find in it as JSON; exits non-zero with the parser's reason when it is not
well-formed XML or not an SVG document."""
import json
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"


def main(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        print(f"not well-formed: {error}", file=sys.stderr)
        sys.exit(1)
    if root.tag != SVG + "svg":
        print(f"the root element is {root.tag}, not svg", file=sys.stderr)
        sys.exit(1)
    # Paths of one class (the Moon's, one per shade) are joined.
    paths = {}
    for element in root.iter(SVG + "path"):
        key = element.get("class") or element.get("stroke") or ""
        paths[key] = (paths[key] + " " if key in paths else "") + element.get("d", "")
    print(json.dumps({
        "width": root.get("width"),
        "height": root.get("height"),
        "texts": ["".join(text.itertext()) for text in root.iter(SVG + "text")],
        "paths": paths,
        "marks": ["".join(title.itertext()) for circle in root.iter(SVG + "circle")
                  for title in circle.iter(SVG + "title")],
    }))


if __name__ == "__main__":
    main(sys.argv[1])
