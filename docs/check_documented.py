#!/usr/bin/env python3
"""Lists every public class, namespace and member without a description.

Reads Doxygen's XML output of the installed headers. Doxygen's own
WARN_IF_UNDOCUMENTED misses much of the API: the members of a namespace that
has no description, the values of an enumeration, constructors without
parameters, destructors and macros. Its XML holds every entity, so this check
covers them all. Private members and deleted functions are not API.

Usage: check_documented.py <Doxygen XML folder>
Prints "file:line: <what> is not documented" for each one and exits 1 when
there is any, 2 when the XML cannot be read.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

CHECKED_COMPOUNDS = {"class", "struct", "union", "namespace", "file"}
DESCRIBED_COMPOUNDS = {"class", "struct", "union", "namespace"}


def described(element):
    """True when the entity has a brief or a detailed description."""
    for tag in ("briefdescription", "detaileddescription"):
        description = element.find(tag)
        if description is not None and "".join(description.itertext()).strip():
            return True
    return False


def location(element):
    place = element.find("location")
    if place is None:
        return "?", 0
    return place.get("file", "?"), int(place.get("line", "0"))


def api_member(member):
    if member.get("prot") not in ("public", "protected"):
        return False
    if member.get("kind") == "friend" and (member.findtext("type") or "").strip() in ("class", "struct"):
        return False  # a friend class declaration grants access, it is no member
    return not (member.findtext("argsstring") or "").replace(" ", "").endswith("=delete")


def undocumented(compound, seen):
    """Yields (file, line, text) for the compound and each of its members."""
    kind = compound.get("kind")
    name = compound.findtext("compoundname")
    if compound.get("prot") == "private" or "@" in name or location(compound)[0] == "[generated]":
        return  # a private nested class, an anonymous scope or one only named (std)
    if kind in DESCRIBED_COMPOUNDS and not described(compound):
        yield (*location(compound), f"{kind} {name}")
    for member in compound.iter("memberdef"):
        if member.get("id") in seen or not api_member(member):
            continue
        seen.add(member.get("id"))
        qualified = member.findtext("qualifiedname") or member.findtext("name")
        member_kind = member.get("kind")
        if not described(member):
            yield (*location(member), f"{member_kind} {qualified}{member.findtext('argsstring') or ''}")
        for value in member.iter("enumvalue"):
            if not described(value):
                yield (*location(member), f"value {qualified}::{value.findtext('name')}")


def main(arguments):
    if len(arguments) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = Path(arguments[1])
    try:
        index = ElementTree.parse(folder / "index.xml").getroot()
        findings = set()
        seen = set()
        for entry in index.iter("compound"):
            if entry.get("kind") not in CHECKED_COMPOUNDS:
                continue
            compound_file = folder / f"{entry.get('refid')}.xml"
            for compound in ElementTree.parse(compound_file).getroot().iter("compounddef"):
                findings.update(undocumented(compound, seen))
    except (OSError, ElementTree.ParseError) as error:
        print(f"check_documented: cannot read Doxygen's XML in {folder}: {error}", file=sys.stderr)
        return 2
    for file, line, text in sorted(findings):
        print(f"{file}:{line}: {text} is not documented")
    if findings:
        print(f"check_documented: {len(findings)} public entities without a description", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
