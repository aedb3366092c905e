#!/usr/bin/env python3
"""Element sets written by orbwrite, read back by python-sgp4.

Each case types one element set into the real binary on redirected input, then hands
the written file to sgp4's own two-line reader: both lines must be accepted, their
check digits must verify, and every element it reads must equal the typed value
within the precision of its field. A negative mean motion describes no orbit: for it
only the reader's own checks and values count, without sgp4's orbit set-up. Then the
set is updated in its file through --from and --add with a new epoch, every other
answer kept, and read back the same way. Last, orbit mean-element records worked by
hand, in each form --from reads, are written with every answer kept: every element
sgp4 reads back must equal the record's value to the last digit of its field. And
orbits typed as their perigee and apogee heights (--heights) must be read back by
sgp4 with those heights, within 5 m, at every inclination.

Usage: sgp4_acceptance_test.py ORBWRITE_BINARY
Exits 77 (reported as skipped) when python-sgp4 is not installed.
"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile
from decimal import Decimal

try:
    import sgp4.io
    from sgp4.earth_gravity import wgs72
    from sgp4.io import twoline2rv, verify_checksum
except ImportError:
    print("SKIPPED: python-sgp4 is not installed (Debian package python3-sgp4)")
    sys.exit(77)
try:
    from sgp4.api import WGS72, Satrec
except ImportError:   # before sgp4 2.0: the reader of sgp4.io has the heights too
    Satrec = None

# One satellite past 99999, its number typed in the Alpha-5 form (and as a number below).
ALPHA5_SET = ["STARLINK-9999", "E8493", "24150A", "24200.12345678", "999", "43.0023",
              "100.2345", ".0001234", "270.5", "89.5", "15.12345678", "123",
              ".00002345", "", "+12345-4"]

# name, norad, designation, epoch, set number, inclination, node, eccentricity,
# perigee, anomaly, mean motion, revolution, ndot2, nddot6, bstar
CASES = [
    ("space station", ["TESTSAT 1", "25544", "98067A", "95123.45678901", "123", "51.6416",
                       "247.4619", ".0006703", "130.536", "325.0288", "15.72125391", "563",
                       ".00012345", "", "12345-4"]),
    ("geostationary", ["INTELSAT 901", "26824", "01024A", "24001.50000000", "999", ".0123",
                       "91.2345", ".0002345", "270.1234", "89.8765", "1.00271234", "8456",
                       "-.00000123", "", "10000-4"]),
    ("molniya", ["MOLNIYA 1-91", "25485", "98054A", "24100.25000000", "42", "63.4",
                 "200.1", ".7012345", "270", "10", "2.00612345", "12345",
                 ".00000100", "", "25000-5"]),
    ("deep space", ["DEEP PROBE", "40000", "14001A", "24200.10000000", "5", "10.5", "5.5",
                    ".05", "45", "180", ".50123456", "1234", "", "", ""]),
    ("decaying", ["DECAYING", "44444", "19001B", "24300.90000000", "999", "51.6", "100",
                  ".0001", "0", "0", "16.3", "45678", ".01234567", "12345-5", "98765-3"]),
    ("leading zeros", ["VANGUARD 1", "5", "58002B", "58070.12345678", "7", "34.25",
                       "120.5", ".1845", "11.3", "350.1", "10.84869123", "98765",
                       ".00000023", "", "28098-4"]),
    ("zero drag", ["CALSPHERE", "900", "64063C", "24050.00000000", "998", "90.2",
                   "40.3", ".0025", "300.4", "60.5", "13.73", "97531",
                   "0", "00000-0", "00000-0"]),
    ("set number omitted", ["OMITTED", "12345", "00001A", "24001.00000001", "", "98.7",
                            "0", ".0000001", "0", "359.9999", "14.2", "0", "", "", "1-7"]),
    ("fraction carries", ["CARRY", "33333", "08001A", "24365.99999999", "1", "28.5",
                          "359.99994", ".9999999", "1.5", "2.5", "15.999999996", "99999",
                          ".99999999", "99999-9", "99999-9"]),
    ("eight decimals", ["EIGHT", "54321", "22999ZZZ", "23001.5", "9999", "179.9999",
                        "12.3456", ".00067035", "99.99", "180.0001", "9.999999996", "10000",
                        ".00000001", "50000-8", "12340-5"]),
    ("lower case", ["cubesat", "49999", "21088c", "21300.123", "10", "97.5",
                    "310.3", ".0012", "100", "260", "15.1", "2", ".00001234", "", "45678-4"]),
    ("sun synchronous", ["SSO IMAGER", "43013", "17073A", "24123.55555555", "456",
                         "98.2123", "123.4567", ".0001234", "90.1234", "270.0001",
                         "14.19551234", "33333", ".00000012", "", "31234-4"]),
    ("negative bstar", ["ISS (ZARYA)", "25544", "98067A", "24001.50000000", "999", "51.6416",
                        "247.4619", ".0006703", "130.536", "325.0288", "15.50103472", "43210",
                        ".00001234", "", "-11606-4"]),
    ("negative nddot6", ["REENTRY", "61234", "24123C", "24210.75000000", "3", "51.63",
                         "12.3456", ".0004567", "45.6789", "314.3211", "16.05123456", "789",
                         ".01234567", "- 12345-5", " 23456-3 "]),
    ("alpha-5 letter", ALPHA5_SET),
    ("alpha-5 number", ALPHA5_SET[:1] + ["148493"] + ALPHA5_SET[2:]),   # the same number
    ("alpha-5 bounds", ["LAST LETTER", " z9999 ", "25999ZZZ", "25001.00000000", "1", "97.9",
                        "1", ".0001", "1", "1", "14.9", "1", "", "", ""]),
    ("large bstar", ["DECAYING FAST", "a0000", "24300A", "24330.50000000", "77", "51.6",
                     "200", ".0010001", "10", "350", "16.4", "5000",
                     ".00912345", "15000+1", "12345-2"]),
    ("huge drag terms", ["HUGE DRAG", "99999", "00001A", "24001.00000000", "0", "0",
                         "0", "0", "0", "0", "1", "0", "", "98765+3", "50000+9"]),
    ("revolution rollover", ["OLD TIMER", "4793", "70034A", "24001.25000000", "9999", "82.5",
                             "123.4", ".0123456", "200.2", "159.8", "13.87654321", "123456",
                             "-.00000012", "-50000-8", "-10000-7"]),
    ("revolution at 100000", ["ROLLED", "22222", "92001A", "24002.00000000", "8", "98.6",
                              "10", ".001", "20", "340", "14.3", "100000", "", "", "-50000-9"]),
    ("negative mean motion", ["BACKWARDS", "11111", "99001A", "24003.00000000", "1", "45",
                              "10", ".001", "20", "340", "-.0006703", "1", "", "", ""]),
    ("negative mean motion 5.5", ["BACKWARDS 2", "11112", "99001B", "24003.50000000", "2",
                                  "45", "10", ".001", "20", "340", "-5.5", "2", "", "", ""]),
]

ALPHA5_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ"   # 10 to 33, no I and no O


def typed(text):
    """The value an empty or plain numeric answer stands for."""
    return float(text) if text.strip() else 0.0


def leading_number(text):
    """The number at the start of a text, as far as it forms one (0 for none)."""
    match = re.match(r"[+-]?(\d+\.?\d*|\.\d+)", text)
    return float(match.group(0)) if match else 0.0


def norad_value(text):
    """A catalogue number typed as a number or as an Alpha-5 letter and four digits."""
    text = text.strip(" ")
    if len(text) == 5 and text[0].upper() in ALPHA5_LETTERS and text[1:].isdigit():
        return (10 + ALPHA5_LETTERS.index(text[0].upper())) * 10000 + int(text[1:])
    return int(typed(text))


def drag_value(text):
    """The value of a drag-term answer: blanks at its ends and an optional sign (with
    the blanks after it) taken off, the rest in the NNNNN-N notation (first five, last
    two)."""
    text = text.strip(" ")
    sign = -1.0 if text.startswith("-") else 1.0
    if text[:1] in ("-", "+"):
        text = text[1:].lstrip(" ")
    if not text:
        return 0.0
    return sign * leading_number("." + text[:5]) * 10.0 ** leading_number(text[-2:])


def drag_tolerance(field, value):
    """Half a unit of the last mantissa digit a [-]NNNNN-N or NNNNN+N field holds, plus
    the single's own rounding of the typed value. Values below 1E-9 are written as
    00000-0."""
    if field == "00000-0":
        return 1e-9
    unit = 1e-5 * 10.0 ** int(field.lstrip("-")[5:7])
    return 0.5 * unit * (1 + 1e-9) + abs(value) * 1e-7


UPDATED_EPOCH = "24222.22222222"


def run_case(binary, answers, folder, options=(), file_name="set.tle\n"):
    script = "".join(answer + "\n" for answer in answers) + file_name
    done = subprocess.run([binary, *options], input=script.encode("latin-1"), cwd=folder,
                          stdout=subprocess.PIPE, timeout=60)
    if done.returncode != 0:
        raise AssertionError("exit status %d:\n%s" % (done.returncode, done.stdout.decode("latin-1")))
    with open(os.path.join(folder, "set.tle"), "rb") as written:
        contents = written.read().decode("latin-1")
    lines = contents.split("\r\n")
    if len(lines) != 4 or lines[3] != "":
        raise AssertionError("not three CR LF lines: %r" % contents)
    return lines[0], lines[1], lines[2]


def read_lines(line1, line2, with_orbit):
    """sgp4's two-line reader; without the orbit, its set-up step is left out."""
    if with_orbit:
        return twoline2rv(line1, line2, wgs72)
    set_up = sgp4.io.sgp4init
    sgp4.io.sgp4init = lambda *arguments: None
    try:
        return twoline2rv(line1, line2, wgs72)
    finally:
        sgp4.io.sgp4init = set_up


def check(name, answers, title, line1, line2):
    failures = []

    def near(field, got, want, tolerance):
        if not abs(got - want) <= tolerance:
            failures.append("%s: read %r, typed %r" % (field, got, want))

    if len(line1) != 69 or len(line2) != 69:
        failures.append("line lengths %d and %d" % (len(line1), len(line2)))
    verify_checksum(line1, line2)
    satellite = read_lines(line1, line2, typed(answers[10]) > 0)

    (sat_name, norad, designation, epoch, set_number, inclination, node, eccentricity,
     perigee, anomaly, mean_motion, revolution, ndot2, nddot6, bstar) = answers
    expected_title = (sat_name[:15][:1].upper() + sat_name[:15][1:]).rstrip()
    if title != expected_title:
        failures.append("title %r, typed %r" % (title, sat_name))
    if satellite.satnum != norad_value(norad):
        failures.append("NORAD number %r" % satellite.satnum)
    expected_designation = (designation[:1].upper() + designation[1:8]).strip()
    if satellite.intldesg.strip() != expected_designation:
        failures.append("designation %r" % satellite.intldesg)
    if int(satellite.elnum) != int(typed(set_number)):
        failures.append("element set number %r" % satellite.elnum)
    # The catalogue rolls the revolution count over at 100000.
    if int(satellite.revnum) != int(typed(revolution)) % 100000:
        failures.append("revolution number %r" % satellite.revnum)

    year = int(typed(epoch) // 1000)
    near("epoch year", satellite.epochyr % 100, year, 0)
    near("epoch day", satellite.epochdays, typed(epoch) - 1000 * year, 0.5e-8 + 1e-9)
    # sgp4 keeps angles in radians and rates in radians per minute.
    near("inclination", math.degrees(satellite.inclo), typed(inclination), 0.5e-4 + 1e-9)
    near("node", math.degrees(satellite.nodeo), typed(node), 0.5e-4 + 1e-9)
    near("eccentricity", satellite.ecco, typed(eccentricity), 0.5e-7 + 1e-12)
    near("perigee", math.degrees(satellite.argpo), typed(perigee), 0.5e-4 + 1e-9)
    near("anomaly", math.degrees(satellite.mo), typed(anomaly), 0.5e-4 + 1e-9)
    per_day = 2 * math.pi / 1440.0
    near("mean motion", satellite.no_kozai / per_day, typed(mean_motion), 0.5e-8 + 1e-12)
    near("ndot2", satellite.ndot / (per_day / 1440.0), typed(ndot2), 0.5e-8 + 1e-14)
    # The drag fields hold 0.NNNNN x 10^N in columns 46-52 and 55-61, each with its
    # sign in the column before.
    near("nddot6", satellite.nddot / (per_day / 1440.0 ** 2), drag_value(nddot6),
         drag_tolerance(line1[44:52].strip(), drag_value(nddot6)))
    near("bstar", satellite.bstar, drag_value(bstar),
         drag_tolerance(line1[53:61].strip(), drag_value(bstar)))

    if failures:
        raise AssertionError("%s:\n  %s\n  %s\n  %s" % (name, line1, line2, "\n  ".join(failures)))


# Orbit mean-element records, their values as a source writes them: VANGUARD 1 (its
# line 1 as a careful writer makes it), an Alpha-5 number with an epoch that rounds
# into the next year and a three-letter designation, and an epoch that rounds into
# the next day of a leap year with values past their columns' digits.
OMM_KEYS = ["OBJECT_NAME", "OBJECT_ID", "EPOCH", "MEAN_MOTION", "ECCENTRICITY", "INCLINATION",
            "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE",
            "CLASSIFICATION_TYPE", "NORAD_CAT_ID", "ELEMENT_SET_NO", "REV_AT_EPOCH", "BSTAR",
            "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT"]
OMM_RECORDS = [
    ("VANGUARD 1", "1958-002B", "2020-10-13T04:52:48.472320", "10.84869164", ".1845686", "34.2443",
     "225.5254", "162.2516", "205.2356", "0", "U", "5", "999", "22569", "-.22483E-4", "-1.6E-7", "0"),
    ("A LONG NAME OF A NEW OBJECT", "2026-150ABC", "2026-12-31T23:59:59.9999999Z", "15.5012345678",
     "0.00012345678", "97.45678", "359.99994", "0.00005", "180.00005", "0", "C", "100083", "12",
     "12345", "0.00018852", "0.000012345", "-1.2345E-6"),
    ("LEAP DAY", "2024-012C", "2024-03-01T23:59:59.9999996", "1.00271234", "0.9999999", "0",
     "12.34565", "99.99995", "0.00001", "0", "U", "339999", "9999", "0", "9.9999949E-1",
     "-0.999999994", "1E-9"),   # BSTAR: five nines and a carry
]
VANGUARD_LINE_1 = "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998"


def omm_files(folder):
    """The records in CSV, in JSON (numbers as numbers, and as strings) and as KEY =
    value messages, one file each."""
    def csv_field(text):
        return '"%s"' % text.replace('"', '""') if "," in text or " " in text else text
    forms = {
        "gp.csv": ",".join(OMM_KEYS) + "\r\n" + "".join(
            ",".join(csv_field(v) for v in record) + "\r\n" for record in OMM_RECORDS),
        "gp-strings.json": json.dumps([dict(zip(OMM_KEYS, record)) for record in OMM_RECORDS]),
        "gp-numbers.json": "[" + ",".join(
            "{" + ",".join('"%s": %s' % (key, json_number(value) if key in NUMERIC_KEYS else json.dumps(value))
                           for key, value in zip(OMM_KEYS, record)) + "}" for record in OMM_RECORDS) + "]",
        "gp.kvn": "".join(
            "CCSDS_OMM_VERS = 2.0\nCOMMENT worked by hand\nMEAN_ELEMENT_THEORY = SGP4\n"
            + "".join("%s = %s\n" % (key, value) for key, value in zip(OMM_KEYS, record))
            for record in OMM_RECORDS),
    }
    for name, text in forms.items():
        with open(os.path.join(folder, name), "w", encoding="latin-1") as file:
            file.write(text)
    return list(forms)


NUMERIC_KEYS = set(OMM_KEYS) - {"OBJECT_NAME", "OBJECT_ID", "EPOCH", "CLASSIFICATION_TYPE"}


def json_number(text):
    """A value's text as a JSON number: its digits as they stand, a 0 before a bare point."""
    return re.sub(r"^(-?)\.", r"\g<1>0.", text)


def epoch_day(iso):
    """The year and the day of the year, with its fraction, of an ISO 8601 UTC epoch."""
    match = re.fullmatch(r"(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d(?:\.\d*)?)Z?", iso)
    year, month, day, hours, minutes = (int(match.group(i)) for i in range(1, 6))
    leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
    before = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334][month - 1] + (1 if leap and month > 2 else 0)
    fraction = (Decimal(hours) * 3600 + Decimal(minutes) * 60 + Decimal(match.group(6))) / 86400
    return year, Decimal(before + day) + fraction, 366 if leap else 365


def check_omm(name, record, title, line1, line2):
    values = dict(zip(OMM_KEYS, record))
    failures = []

    def near(field, got, want, tolerance):
        if not abs(got - want) <= tolerance:
            failures.append("%s: read %r, record %r" % (field, got, want))

    verify_checksum(line1, line2)
    satellite = read_lines(line1, line2, True)
    if title != values["OBJECT_NAME"]:
        failures.append("title %r" % title)
    if satellite.satnum != int(values["NORAD_CAT_ID"]):
        failures.append("NORAD number %r" % satellite.satnum)
    if line1[7] != values["CLASSIFICATION_TYPE"] or line1[62] != values["EPHEMERIS_TYPE"]:
        failures.append("classification %r, ephemeris type %r" % (line1[7], line1[62]))
    designation = values["OBJECT_ID"][2:4] + values["OBJECT_ID"][5:]
    if satellite.intldesg.strip() != designation:
        failures.append("designation %r" % satellite.intldesg)
    if int(satellite.elnum) != int(values["ELEMENT_SET_NO"]) or int(satellite.revnum) != int(values["REV_AT_EPOCH"]):
        failures.append("set number %r, revolution %r" % (satellite.elnum, satellite.revnum))
    year, day, days_in_year = epoch_day(values["EPOCH"])
    read_day = Decimal(line1[20:32])
    near("epoch day (sgp4)", satellite.epochdays, float(read_day), 1e-9)
    if satellite.epochyr % 100 != year % 100:   # rounded into the next year
        read_day += days_in_year
    near("epoch day", float(read_day), float(day), 0.5e-8 + 1e-12)
    # The angles are written as ###.####: a value rounded up to 360 past its columns
    # is not among these records.
    near("inclination", math.degrees(satellite.inclo), float(values["INCLINATION"]), 0.5e-4 + 1e-9)
    near("node", math.degrees(satellite.nodeo), float(values["RA_OF_ASC_NODE"]), 0.5e-4 + 1e-9)
    near("eccentricity", satellite.ecco, float(values["ECCENTRICITY"]), 0.5e-7 + 1e-12)
    near("perigee", math.degrees(satellite.argpo), float(values["ARG_OF_PERICENTER"]), 0.5e-4 + 1e-9)
    near("anomaly", math.degrees(satellite.mo), float(values["MEAN_ANOMALY"]), 0.5e-4 + 1e-9)
    per_day = 2 * math.pi / 1440.0
    near("mean motion", satellite.no_kozai / per_day, float(values["MEAN_MOTION"]), 0.5e-8 + 1e-12)
    # MEAN_MOTION_DOT is already the halved rate the set holds.
    near("ndot2", satellite.ndot / (per_day / 1440.0), float(values["MEAN_MOTION_DOT"]), 0.5e-8 + 1e-14)
    nddot = float(values["MEAN_MOTION_DDOT"])
    near("nddot6", satellite.nddot / (per_day / 1440.0 ** 2), nddot if abs(nddot) >= 1e-10 else 0.0,
         drag_tolerance(line1[44:52].strip(), nddot))
    near("bstar", satellite.bstar, float(values["BSTAR"]), drag_tolerance(line1[53:61].strip(), float(values["BSTAR"])))
    if values["NORAD_CAT_ID"] == "5" and line1 != VANGUARD_LINE_1:
        failures.append("line 1 is not %r" % VANGUARD_LINE_1)
    if failures:
        raise AssertionError("%s:\n  %s\n  %s\n  %s" % (name, line1, line2, "\n  ".join(failures)))


def run_omm_cases(binary):
    """Each record of each form written with every answer kept (input at its end);
    every form gives the same lines."""
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for form in omm_files(folder):
            for record in OMM_RECORDS:
                name = "%s %s" % (form, record[0])
                try:
                    done = subprocess.run([binary, "--from", form, "--sat", record[11], "-o", "set.tle"],
                                          stdin=subprocess.DEVNULL, cwd=folder, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE, timeout=60)
                    if done.returncode != 0:
                        raise AssertionError("exit status %d: %s" % (done.returncode, done.stderr.decode("latin-1")))
                    with open(os.path.join(folder, "set.tle"), "rb") as written:
                        title, line1, line2, end = written.read().decode("latin-1").split("\r\n")
                    check_omm(name, record, title, line1, line2)
                    print("ok   %-40s %s | %s" % (name, line1, line2))
                except (AssertionError, ValueError, OSError) as problem:
                    failed += 1
                    print("FAIL %s: %s" % (name, problem))
    return failed


# perigee and apogee heights in km above 6378.135 km, inclination: low, space-station
# like, high, eccentric, polar, equatorial, retrograde and near the critical
# inclinations (63.4 and 116.6 degrees).
HEIGHT_CASES = [
    ("150", "150", "51.6"), ("200", "200", "28.5"), ("180", "220", "0"), ("415", "422", "51.64"),
    ("800", "800", "90"), ("500", "500", "97.3"), ("700", "720", "98.2"), ("1000", "1200", "140"),
    ("300", "300", "180"), ("20200", "20200", "55"), ("35786", "35786", "0.05"), ("40000", "40000", "10"),
    ("200", "40000", "7"), ("500", "39800", "63.4"), ("400", "1200", "63.43"), ("300", "3000", "116.6"),
    ("150", "40000", "97"), ("1234.567", "1234.568", "45"),
]
EARTH_RADIUS_KM = 6378.135   # WGS-72's, as SGP4 reads sets


def read_heights(line1, line2):
    """sgp4's perigee and apogee heights of a set, in km above its Earth's radius."""
    satellite = Satrec.twoline2rv(line1, line2, WGS72) if Satrec else read_lines(line1, line2, True)
    if satellite.error != 0:
        raise AssertionError("sgp4 refused the set: error %d" % satellite.error)
    return satellite.altp * EARTH_RADIUS_KM, satellite.alta * EARTH_RADIUS_KM, math.degrees(satellite.inclo)


def run_height_cases(binary):
    """Each orbit typed as its heights into the worked example's answers; sgp4 reads
    the written set as that orbit."""
    failed = 0
    for perigee, apogee, inclination in HEIGHT_CASES:
        name = "heights %s x %s km at %s" % (perigee, apogee, inclination)
        answers = ["HEIGHTS", "25544", "98067A", "26001.5", "1", inclination, "247.4619", perigee,
                   "130.536", "325.0288", apogee, "1", "", "", ""]
        with tempfile.TemporaryDirectory() as folder:
            try:
                title, line1, line2 = run_case(binary, answers, folder, ("--heights",))
                verify_checksum(line1, line2)
                read_perigee, read_apogee, read_inclination = read_heights(line1, line2)
                errors = [abs(read_perigee - float(perigee)), abs(read_apogee - float(apogee))]
                if not max(errors) <= 0.005 or not abs(read_inclination - float(inclination)) <= 0.5e-4 + 1e-9:
                    raise AssertionError("%s\n  %s\n  read %.6f x %.6f km at %.5f" % (
                        line1, line2, read_perigee, read_apogee, read_inclination))
                print("ok   %-40s %s (%.1f m)" % (name, line2, 1000 * max(errors)))
            except (AssertionError, ValueError, OSError) as problem:
                failed += 1
                print("FAIL %s: %s" % (name, problem))
    return failed


def main():
    binary = sys.argv[1]
    failed = 0
    for name, answers in CASES:
        with tempfile.TemporaryDirectory() as folder:
            try:
                title, line1, line2 = run_case(binary, answers, folder)
                check(name, answers, title, line1, line2)
                print("ok   %-20s %s | %s" % (name, line1, line2))
                # Empty answers keep the set's values; the file's one set is replaced.
                update = [""] * 3 + [UPDATED_EPOCH] + [""] * 11
                title, line1, line2 = run_case(binary, update, folder, ("--from", "set.tle", "--add"), "\n")
                check(name + " updated", answers[:3] + [UPDATED_EPOCH] + answers[4:], title, line1, line2)
                print("ok   %-20s %s | %s" % ("  updated", line1, line2))
            except (AssertionError, ValueError, OSError) as problem:
                failed += 1
                print("FAIL %s: %s" % (name, problem))
    omm_failed = run_omm_cases(binary)
    heights_failed = run_height_cases(binary)
    print("%d passed, %d failed; %d records' read-backs failed; %d of %d orbits typed as heights failed" % (
        len(CASES) - failed, failed, omm_failed, heights_failed, len(HEIGHT_CASES)))
    return 1 if failed or omm_failed or heights_failed else 0


if __name__ == "__main__":
    sys.exit(main())
