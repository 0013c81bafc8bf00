"""Reads an iCalendar file the way a calendar importer does and reports its events as JSON.

Exits non-zero, with the reason on standard error, when the file breaks the rules of RFC 5545
that importers rely on: CRLF line ends, lines folded at 75 octets, a VCALENDAR with VERSION
2.0 and a PRODID, at least one event, and events with UID, DTSTAMP and a DTSTART in UTC or,
for an all-day event, a date with its length in days; a DTEND a time after its DTSTART.
"""
import datetime
import json
import sys

import icalendar


def fail(reason):
    print(reason, file=sys.stderr)
    sys.exit(1)


def main(path):
    with open(path, "rb") as file:
        data = file.read()
    if not data.endswith(b"\r\n"):
        fail("the file does not end with CRLF")
    for number, line in enumerate(data.split(b"\r\n")[:-1], start=1):
        if b"\n" in line or b"\r" in line:
            fail(f"line {number} has a bare line break")
        if len(line) > 75:
            fail(f"line {number} is {len(line)} octets long")
        line.decode("utf-8")

    calendar = icalendar.Calendar.from_ical(data)
    if calendar.name != "VCALENDAR":
        fail("the file is not a VCALENDAR")
    if str(calendar.get("VERSION")) != "2.0" or not calendar.get("PRODID"):
        fail("VERSION 2.0 and PRODID are required")
    events = []
    for event in calendar.walk("VEVENT"):
        for required in ("UID", "DTSTAMP", "DTSTART"):
            if required not in event:
                fail(f"an event has no {required}")
        start = event.decoded("DTSTART")
        days = None
        if not isinstance(start, datetime.datetime):
            if "DURATION" not in event:
                fail(f"the all-day event on {start} has no DURATION")
            days = event.decoded("DURATION").days
            start_text = start.isoformat()
        elif start.tzinfo is None or start.utcoffset() != datetime.timedelta(0):
            fail(f"DTSTART {start} is not in UTC")
        else:
            start_text = start.strftime("%Y-%m-%dT%H:%M:%SZ")
        end_text = None
        if "DTEND" in event:
            end = event.decoded("DTEND")
            if days is not None or end <= start:
                fail(f"DTEND {end} is not a time after DTSTART {start}")
            end_text = end.strftime("%Y-%m-%dT%H:%M:%SZ")
        geo = event.get("GEO")
        events.append({
            "uid": str(event["UID"]),
            "start": start_text,
            "end": end_text,
            "days": days,
            "summary": str(event["SUMMARY"]),
            "description": str(event.get("DESCRIPTION", "")),
            "location": str(event.get("LOCATION", "")),
            "geo": [geo.latitude, geo.longitude] if geo is not None else None,
        })
    if not events:
        fail("the calendar has no event")
    print(json.dumps(events))


if __name__ == "__main__":
    main(sys.argv[1])
