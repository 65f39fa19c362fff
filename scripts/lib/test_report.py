#!/usr/bin/env python3
"""Every failed test of a CTest run with its whole output, and every skipped
test with its reason, read from the run's JUnit report (ctest
--output-junit).

Skips are found at both levels: a CTest test reported as skipped, and the
cases skipped inside a test program that passed as a whole (a Qt Test
program, or a GoogleTest program run as one test under wine).  A skip must
say why; one that does not, one for want of the whole Synodal text (the
repository holds it), and a test counted as skipped whose output shows a
failure, fail the report.

Usage: test_report.py JUNIT.xml
"""
import re
import sys
import xml.etree.ElementTree as ET

GTEST_RUN = re.compile(r"^\[ RUN      \] (\S+)")
GTEST_SUITE = re.compile(r"^\[----------\] \d+ tests? from (\S+)")
GTEST_SKIPPED = re.compile(r"^\[  SKIPPED \] (\S+) \(\d+ ms\)")
GTEST_SKIP_MESSAGE = re.compile(r": Skipped$")
GTEST_END_OF_CASE = re.compile(r"^\[       OK \]|^\[  FAILED  \]|^\[  SKIPPED \]")
QT_SKIP = re.compile(r"^SKIP   : (\w+::\w+\((?:[^()]|\([^()]*\))*\))\s*(.*)$")
SCRIPT_SKIP = re.compile(r"^\[\w+\] SKIP: (.*)$")
FAILURE = re.compile(r"^\[  FAILED  \]|^FAIL!  : |^==\d+==ERROR: |runtime error: ")
# A skip for want of the whole Synodal text: the repository holds it
# (data/texts/rst.txn.xz, unpacked into the build tree), so no test lacks it.
WHOLE_TEXT_MISSING = re.compile(r"\brst\.txn\b")


def gtest_skips(lines):
    """(case, reason) for every GoogleTest case skipped in the output: the
    lines after "Skipped" in the case, or in its suite's set-up."""
    skips = []
    case_reason, suite_reason = [], []
    in_suite_setup, collecting = False, None
    for line in lines:
        if GTEST_SUITE.match(line):
            case_reason, suite_reason, in_suite_setup, collecting = [], [], True, None
        elif GTEST_RUN.match(line):
            case_reason, in_suite_setup, collecting = [], False, None
        elif m := GTEST_SKIPPED.match(line):
            skips.append((m.group(1), " ".join(case_reason or suite_reason)))
            case_reason, collecting = [], None
        elif GTEST_END_OF_CASE.match(line):
            case_reason, collecting = [], None
        elif GTEST_SKIP_MESSAGE.search(line):
            collecting = suite_reason if in_suite_setup else case_reason
        elif collecting is not None and line.strip():
            collecting.append(line.strip())
    return skips


def skips_in(output):
    """(case or None, reason) for every skip the output tells of."""
    lines = output.splitlines()
    found = gtest_skips(lines)
    for line in lines:
        m = QT_SKIP.match(line)
        if m:
            found.append((m.group(1), m.group(2).strip()))
        m = SCRIPT_SKIP.match(line)
        if m:
            found.append((None, m.group(1).strip()))
    return found


def main(report):
    cases = ET.parse(report).getroot().iter("testcase")
    counts = {"run": 0, "skipped": 0, "failed": 0}
    listed, faults, failures = [], [], []
    for case in cases:
        name = case.get("name")
        output = case.findtext("system-out") or ""
        skipped = case.find("skipped") is not None
        failed = case.find("failure") is not None
        counts["failed" if failed else "skipped" if skipped else "run"] += 1
        if failed:
            failures.append((name, output))
            continue
        found = skips_in(output)
        if skipped:
            if any(FAILURE.search(line) for line in output.splitlines()):
                faults.append(f"{name}: counted as skipped, but its output shows a failure")
            if not found:
                faults.append(f"{name}: skipped without saying why")
                continue
        for inner, reason in found:
            # A case run as its own CTest test carries the case's name.
            label = name if inner is None or name.endswith(inner) else f"{name} {inner}"
            if not reason:
                faults.append(f"{label}: skipped without saying why")
            elif WHOLE_TEXT_MISSING.search(reason):
                faults.append(f"{label}: skipped for want of the whole text, which the repository holds"
                              f" (data/texts/rst.txn.xz): {reason}")
            else:
                listed.append(f"{label}: {reason}")

    for name, output in failures:
        print(f"FAILED: {name}, its whole output:")
        print(output.rstrip("\n"))
        print(f"-- end of {name}")
    print(f"-- {counts['run']} tests passed, {counts['skipped']} skipped, {counts['failed']} failed"
          f"; cases skipped ({len(listed)}):" if listed else
          f"-- {counts['run']} tests passed, {counts['skipped']} skipped, {counts['failed']} failed; no case skipped")
    for line in listed:
        print(f"   {line}")
    for line in faults:
        print(f"FAULT: {line}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
