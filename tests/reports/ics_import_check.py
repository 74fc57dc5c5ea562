#!/usr/bin/python3
"""Exports a client file with calendar-cli ics and reads it back with the icalendar library."""
import datetime as dt
import subprocess
import sys
import tempfile
from pathlib import Path

from icalendar import Calendar

cli, fixture = sys.argv[1], sys.argv[2]

D = dt.date
T = dt.datetime
# (summary, start, end) of every event of the fixture, in file order.
EXPECTED = [
    ("Overnight stay with Pap\u00e1 Jos\u00e9: Weekend", T(2024, 1, 5, 19, 0), T(2024, 1, 6, 8, 0)),
    ("Day visit with Pap\u00e1 Jos\u00e9: Lunch, park; zoo \\ \"picnic\"", T(2024, 1, 5, 11, 0), T(2024, 1, 5, 14, 30)),
    ("Overnight stay with Pap\u00e1 Jos\u00e9: Winter holiday (no nap)", T(2024, 1, 30, 18, 0), T(2024, 2, 2, 9, 30)),
    ("Overnight stay with Pap\u00e1 Jos\u00e9: Spring", D(2024, 3, 1), D(2024, 3, 2)),
    ("Day visit with Pap\u00e1 Jos\u00e9", D(2024, 4, 1), D(2024, 4, 2)),
    ("Day visit with Pap\u00e1 Jos\u00e9: " + "A very long reason that goes on and on: caf\u00e9 \u00e9t\u00e9 \u20ac 12345678901234567890",
     T(2025, 12, 31, 18, 0), T(2026, 1, 1, 0, 0)),
]


def export(out):
    run = subprocess.run([cli, "ics", fixture, "--out", str(out)], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr
    assert run.stdout.strip() == '{"events": %d}' % len(EXPECTED), run.stdout
    return out.read_bytes()


with tempfile.TemporaryDirectory() as tmp:
    raw = export(Path(tmp) / "a.ics")
    again = export(Path(tmp) / "b.ics")

text = raw.decode("utf-8")  # must be UTF-8
assert "\n" not in text.replace("\r\n", ""), "every line ends in CR LF"
for line in raw.split(b"\r\n"):
    assert len(line) <= 75, line
    line.decode("utf-8")  # a fold never splits a UTF-8 sequence
assert any(line.startswith(b" ") for line in raw.split(b"\r\n")), "the long reason is folded"

cal = Calendar.from_ical(raw)
assert not cal.errors, cal.errors
assert cal["VERSION"] == "2.0" and "PRODID" in cal
events = cal.walk("VEVENT")
assert len(events) == len(EXPECTED), len(events)
for event, (summary, start, end) in zip(events, EXPECTED):
    assert not event.errors, event.errors
    assert str(event["SUMMARY"]) == summary, (str(event["SUMMARY"]), summary)
    got_start, got_end = event["DTSTART"].dt, event["DTEND"].dt
    assert type(got_start) is type(start) and got_start == start, (summary, got_start, start)
    assert type(got_end) is type(end) and got_end == end, (summary, got_end, end)
    if isinstance(start, dt.datetime):
        assert got_start.tzinfo is None and got_end.tzinfo is None, "floating local times"
    assert event["DTSTAMP"].dt.tzinfo is not None, "DTSTAMP is UTC"

uids = [str(e["UID"]) for e in events]
assert len(set(uids)) == len(uids), uids
assert uids == [str(e["UID"]) for e in Calendar.from_ical(again).walk("VEVENT")], "UIDs are stable"
print("ok: %d events" % len(events))
