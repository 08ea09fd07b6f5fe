#!/usr/bin/env python3
"""Visit times in the zone named by TZ (none: the machine's /etc/localtime),
worked out by Python's zoneinfo: the reference the logger's zone window test
compares the program's export, import and "now" with. Prints one line each:

  now <minutes local time is ahead of UTC now>
  local <local YYYY-MM-DDTHH:MM:SS> <the same instant in UTC, ...Z>

The local times: noon, half past midnight and half past eleven at night on the
1st and 15th of each month of three years, and 90 minutes either side of each
change of the zone's offset in those years, leaving out the times a change
skips or repeats (those have no single answer).
"""
import datetime
import os
import sys
import zoneinfo

YEARS = (2012, 2024, 2031)


def zone():
    name = os.environ.get("TZ", "")
    if name:
        return zoneinfo.ZoneInfo(name.lstrip(":"))
    if os.path.exists("/etc/localtime"):
        with open("/etc/localtime", "rb") as f:
            return zoneinfo.ZoneInfo.from_file(f)
    return datetime.timezone.utc


def single(local, tz):
    """True when the wall-clock time names exactly one instant."""
    a = local.replace(tzinfo=tz, fold=0)
    b = local.replace(tzinfo=tz, fold=1)
    if a.utcoffset() != b.utcoffset():
        return False  # repeated
    back = a.astimezone(datetime.timezone.utc).astimezone(tz).replace(tzinfo=None)
    return back == local  # a skipped time comes back changed


def changes(tz, year):
    """UTC instants where the offset changes within the year (to the minute)."""
    utc = datetime.timezone.utc
    t = datetime.datetime(year, 1, 1, tzinfo=utc)
    end = datetime.datetime(year + 1, 1, 1, tzinfo=utc)
    step = datetime.timedelta(hours=1)
    found = []
    while t < end:
        if t.astimezone(tz).utcoffset() != (t + step).astimezone(tz).utcoffset():
            lo, hi = t, t + step
            while hi - lo > datetime.timedelta(minutes=1):
                mid = lo + (hi - lo) / 2
                mid = mid.replace(second=0, microsecond=0)
                if mid.astimezone(tz).utcoffset() == lo.astimezone(tz).utcoffset():
                    lo = mid
                else:
                    hi = mid
            found.append(hi)
        t += step
    return found


def main():
    tz = zone()
    utc = datetime.timezone.utc
    now = datetime.datetime.now(utc)
    print("now", int(now.astimezone(tz).utcoffset().total_seconds() // 60))
    locals_ = []
    for year in YEARS:
        for month in range(1, 13):
            for day in (1, 15):
                for hm in ((12, 0), (0, 30), (23, 30)):
                    locals_.append(datetime.datetime(year, month, day, *hm))
        for change in changes(tz, year):
            for minutes in (-90, 90):
                at = (change + datetime.timedelta(minutes=minutes)).astimezone(tz)
                locals_.append(at.replace(tzinfo=None))
    for local in locals_:
        if not single(local, tz):
            continue
        instant = local.replace(tzinfo=tz).astimezone(utc)
        print("local", local.strftime("%Y-%m-%dT%H:%M:%S"), instant.strftime("%Y-%m-%dT%H:%M:%SZ"))


if __name__ == "__main__":
    sys.exit(main())
