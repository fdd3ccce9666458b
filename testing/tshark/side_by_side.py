#!/usr/bin/env python3
"""Side-by-side check of the decoder library against the packet analyser tshark.

Every frame of the corpus (testing/corpus/*.txt) is decoded twice:

- by the decoder library, through orvin-fields, which prints the values the
  library's result objects hold (address, control, TEI management, message
  header, and each element's identifier, length and decoder fields);
- by tshark, from a pcapng capture that text2pcap builds from the same octets
  with link type 203 (LINKTYPE_LAPD: raw LAPD frames starting with the address
  field, no pseudo-header) and the direction flag of each frame (-D: "O",
  outbound, for TE->NT, which tshark takes as user to network; "I", inbound,
  for NT->TE). tshark dissects these as LAPD, then Q.931 on SAPI 0 and TEI
  management on SAPI 63. Its values are read from -T pdml. Q.931 segment
  reassembly is switched off (-o q931.reassembly:FALSE), since the library
  decodes one frame at a time.

Facility elements are read by tshark with its ETSI supplementary-services
dissector (-o "q932.facility_encoding:Dissect facility as ETSI"). Per element
the protocol profile is compared, per component its kind, invoke identifier,
local operation or error value, global object identifier (tshark's
"0.4.0.359.1.2" against the library's "359.1.2", whose arcs after 359 are
hexadecimal), reject problem and value, and the arguments tshark decodes
(procedure, basic service, numbers, diversion reason and counter, closed user
group, conference, advice-of-charge values). The library's side comes from the
element's summary tokens and, for values the summary does not carry (types of
number, screening indicator, billing identifier, conference size,
multiplier), from its listing lines, compared in their order. Every field
listed in LISTED_FIELDS must pair up on some frame of the corpus, or the
check fails: a field that never pairs is a mapping fault, not a pass.

SAPI 16 I frames go to tshark's X.25 dissector (-o x25.reassemble:FALSE).

Both are brought to one set of named values per frame, and every value that
both name is compared: SAPI, C/R, command or response, TEI, frame format and
type, N(S), N(R), P/F, the TEI-management fields, protocol discriminator, call
reference and flag, message type, element identifiers and lengths, and the
element fields (bearer capability, channel identification, cause, numbers,
progress, call state and the rest). A frame given with the tag "L2" is
compared at layer 2 only, since the library then decodes layer 2 only.

A difference passes only when a rule of INTENDED below explains it: places
where the library does what it is meant to do and tshark does otherwise. Any
other difference fails the check.

Usage: side_by_side.py --fields PATH [--corpus DIR] [--tshark PATH]
                       [--text2pcap PATH] [--verbose]
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent


# ---------------------------------------------------------------------------
# Corpus


class Frame:
    def __init__(self, path, line_number, direction, tag, octets):
        self.path = path
        self.line_number = line_number
        self.direction = direction
        self.tag = tag
        self.octets = octets

    @property
    def where(self):
        return f"{self.path.name}:{self.line_number}"

    @property
    def hex(self):
        return " ".join(f"{o:02X}" for o in self.octets)


def read_corpus(folder):
    frames = []
    for path in sorted(pathlib.Path(folder).glob("*.txt")):
        for number, line in enumerate(path.read_text(encoding="ascii").splitlines(), 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            direction, tag = words[0], words[1]
            if direction not in ("TE->NT", "NT->TE") or tag not in ("L-", "L2"):
                sys.exit(f"{path.name}:{number}: expected TE->NT or NT->TE and L- or L2")
            frames.append(Frame(path, number, direction, tag, bytes.fromhex("".join(words[2:]))))
    return frames


# ---------------------------------------------------------------------------
# Our side: orvin-fields


def ours(fields_program, frames):
    text = "".join(f"{f.direction} {f.tag} {f.hex}\n" for f in frames)
    run = subprocess.run([fields_program], input=text, capture_output=True, text=True, check=True)
    lines = run.stdout.splitlines()
    if len(lines) != len(frames):
        sys.exit(f"orvin-fields gave {len(lines)} results for {len(frames)} frames")
    return [normalise_ours(json.loads(line)) for line in lines]


def normalise_ours(result):
    """The library's values under the names both sides share."""
    values = {}
    address = result.get("address")
    if address:
        values["address.error"] = address.get("error", "")
        values["l2.sapi"] = address["m_intSapi"]
        values["l2.cr"] = address["m_intCR"]
        values["l2.tei"] = address["m_intTEI"]
        values["l2.command"] = address["command"]
    control = result.get("control")
    if control:
        values["control.error"] = control.get("error", "")
        fmt = control["m_intFrameFormat"]
        values["l2.format"] = fmt
        if fmt == 0:
            values["l2.ns"] = control["m_intNS"]
            values["l2.nr"] = control["m_intNr"]
        elif fmt == 1:
            values["l2.stype"] = control["m_intFrameTyp"] >> 2
            values["l2.nr"] = control["m_intNr"]
        else:
            values["l2.utype"] = (control["m_intFrameTyp"] & 0xEC) >> 2
        values["l2.pf"] = control["m_intPF"]
        if control["pfKeyword"]:
            values["l2.pfname"] = {"pol": "poll", "fin": "final"}[control["pfKeyword"]]
        if control["m_intTeiID"]:
            values["tei.entity"] = control["m_intTeiID"]
            values["tei.ri"] = control["m_lngRefNr"]
            values["tei.msg"] = control["m_intL2MsgTyp"]
            values["tei.ai"] = control["m_intActionIndicator"]
            values["tei.e"] = control["m_intE"]
    x31 = result.get("x31")
    if x31:
        values.update(x31_ours(x31))
    header = result.get("header")
    if header:
        values["header.error"] = header.get("error", "")
        values["l3.pd"] = header["m_intProtDisc"]
        values["l3.crlen"] = header["m_intLenOFCallRef"]
        if header["m_intLenOFCallRef"] in (1, 2):
            values["l3.crflag"] = header["m_intCallRefFlag"] >> 7
            values["l3.cr"] = header["m_lngCallRef"]
        values["l3.mt"] = header["m_intMsgNr"]
    elements = result.get("elements")
    if elements is not None:
        values["l3.elements"] = len(elements)
        for index, element in enumerate(elements, 1):
            for name, value in element_values(element).items():
                values[f"ie{index}.{name}"] = value
    return values


def x31_listing(listing):
    """Values of the X.31 listing lines: label -> list of (octet, bits, text)."""
    lines = {}
    octet = None
    for line in listing.splitlines():
        found = re.match(r"^ (?:([0-9A-F]{2})| {2}) +([01-]{8}) +([^:]*?) *(?::(.*))?$", line)
        if not found:
            continue
        if found.group(1):
            octet = int(found.group(1), 16)
        lines.setdefault(found.group(3).strip(), []).append((octet, found.group(2),
                                                            (found.group(4) or "").strip()))
    return lines


def bits_value(bits):
    return int("".join(b for b in bits if b in "01"), 2)


def x31_ours(x):
    v = {"x25.qa": x["intQBit"], "x25.mod": x["intModulo"],
         "x25.lcn": x["intLCGN"] * 256 + x["intLCN"]}
    lines = x31_listing(x["listing"])
    if "D-Bit" in lines:
        v["x25.d"] = x["intDBit"]
    kind = x["intPacketType"]
    modulo128 = x["intModulo"] == 2
    if kind & 1 == 0:
        v["x25.type"] = 0
        v["x25.p_s"] = x["intSendeFolgeNr"]
        v["x25.p_r"] = x["intEmpfangsFolgeNr"]
        v["x25.m"] = x["intMoreDataBit"]
    elif (kind if modulo128 else kind & 0x1F) in (0x01, 0x05, 0x09):
        v["x25.type"] = kind if modulo128 else kind & 0x1F
        v["x25.p_r"] = x["intEmpfangsFolgeNr"]
    else:
        v["x25.type"] = kind
    for label, key in (("CalledAddrLen", "x25.called_address_length"),
                       ("CallingAddrLen", "x25.calling_address_length")):
        if label in lines:
            v[key] = int(lines[label][0][2].split()[0])
    for label, key in (("CalledAddrNumber", "x25.called_address"),
                       ("CallingAddrNumber", "x25.calling_address")):
        if label in lines:
            v[key] = "".join(text for _, _, text in lines[label])
    if "FacilityLength" in lines:
        v["x25.facilities_length"] = lines["FacilityLength"][0][0]
        v["x25.facility.codes"] = ",".join(str(o) for o, _, _ in lines.get("Facility", []))
    for position, key in ((0, "x25.facility.packet_size.called_dte"),
                          (1, "x25.facility.packet_size.calling_dte")):
        if len(lines.get("Packet size", [])) > position:
            v[key] = lines["Packet size"][position][0]
    if "BasicTroughputClass" in lines:
        v["x25.facility.throughput.called_dte"] = x["intThroughClassCldDTE"]
        v["x25.facility.throughput.calling_dte"] = x["intThroughClassClgDTE"]
    for label, key, field in (("ClearingCause", "x25.clear_cause", "intClearingCause"),
                              ("ResettingCause", "x25.reset_cause", "intResettingCause"),
                              ("RestartCause", "x25.restart_cause", "intRestartCause")):
        if any(k.startswith(label) for k in lines):
            v[key] = x[field]
    if any(k.startswith("Diagnostic") and k != "Diagnostic explanation" for k in lines):
        v["x25.diagnostic"] = x["intDiagnostics"]
    data = [o for label in ("Data", "UserData", "Diagnostic explanation")
            for o, _, _ in lines.get(label, [])]
    if data:
        v["x25.data"] = "".join(f"{o:02x}" for o in data)
    return v


def element_values(e):
    v = {"id": e["id"], "len": e["len"]}
    if "error" in e:
        v["error"] = e["error"]
    cls = e.get("class")
    if cls in ("ClsBearerCapability", "ClsLowLayerCompatibility"):
        v["coding"] = e["m_intCodingStand"] >> 5
        v["itc"] = e["m_intITC"]
        v["mode"] = e["m_intTransferMode"] >> 5
        v["rate"] = e["m_intTransferRate"]
        v["layer"] = e["m_intLayerID"] >> 5
        v["uil1"] = e["m_intUserInfoLayer1"]
        v["uil2"] = e["m_intUserInfoLayer2"]
        v["uil3"] = e["m_intUserInfoLayer3"]
        v["sync"] = e.get("m_intSynchAsynchronData", 0) >> 6
        v["userrate"] = e.get("m_intUserRate", 0)
        v["negotiation"] = e["m_intNegotiation"] >> (5 if cls == "ClsBearerCapability" else 6)
    elif cls == "ClsHighLayerCompatibility":
        v["coding"] = e["m_intCodingstandard"] >> 5
        v["interpretation"] = e["m_intInterpretation"] >> 2
        v["presentation"] = e["m_intPresentation"]
        v["hlci"] = e["m_intHLCI"]
    elif cls == "ClsChannelIdentifier":
        v["explicit"] = e["m_intInterfaceIdentifierPresent"] >> 6
        v["primary"] = e["m_intInterfaceTyp"] >> 5
        v["exclusive"] = e["m_intPreferredExclusive"] >> 3
        v["dchannel"] = e["m_intChannelIndicator"] >> 2
        v["selection"] = e["m_intChannelSelection"]
        v["coding"] = e["m_intCodingstandard"] >> 5
        v["map"] = e["m_intNumberMap"] >> 4
        v["elementtype"] = e["m_intChannelTypMap"]
        v["channel"] = e["m_intSlotNumber"]
    elif cls == "ClsCause":
        v["coding"] = e["m_intCodingStand"] >> 5
        v["location"] = e["m_intLocation"]
        v["recommendation"] = e["m_intRecommendation"]
        v["cause"] = e["m_intCauseValue"]
    elif cls == "ClsProgressIndicator":
        v["coding"] = e["m_intCodingStand"] >> 5
        v["location"] = e["m_intLocation"]
        v["description"] = e["m_intProgressDescription"]
    elif cls == "ClsNotificationIndicator":
        v["description"] = e["m_intND"]
    elif cls == "ClsCallState":
        v["coding"] = e["m_intCodingStand"] >> 6
        v["state"] = e["m_intUserState"]
    elif cls == "ClsNSFacilities":
        v["nettype"] = e["m_intNetworkIdent"] >> 4
        v["netplan"] = e["m_intNetworkPlan"]
        v["netid"] = e["m_strNetworkIdentification"]
        v["facility"] = e["m_intNetworkIdentFacilitySpec"]
    elif cls in ("ClsCalledPartyNumber", "ClsCallingPartyNumber", "ClsConnectedNumber"):
        v["type"] = e["m_intTypOfNum"] >> 4
        v["plan"] = e["m_intNumPlan"]
        if cls != "ClsCalledPartyNumber":
            v["presentation"] = e["m_intPresentInd"] >> 5
            v["screening"] = e["m_intSreenInd"]
        digits = {
            "ClsCalledPartyNumber": "m_strCalledPartyNumber",
            "ClsCallingPartyNumber": "m_strCallingPartyNumber",
            "ClsConnectedNumber": "m_strConnectedPN",
        }[cls]
        v["digits"] = e[digits]
    elif cls == "ClsRedirectingNumber":
        v["type"] = e["intTypOfNum"] >> 4
        v["plan"] = e["intNumPlan"]
        v["presentation"] = e["intPresentInd"] >> 5
        v["screening"] = e["intSreenInd"]
        v["reason"] = e["intReasonDirection"]
        v["digits"] = e["strRedirectingNumber"]
    elif cls == "ClsCalledPartySubaddress":
        v["subtype"] = e["m_intTypSubAddress"] >> 4
        v["oddeven"] = e["m_intOddEven"] >> 3
        v["subaddress"] = e["m_strCalledPartySubAdress"]
    elif cls == "ClsCallingPartySubaddress":
        v["subaddress"] = e["strCallingPartySubAdress"]
    elif cls == "ClsConnectedSubaddress":
        v["subtype"] = e["m_intTypeSubaddress"] >> 4
        v["oddeven"] = e["m_intOddEven"] >> 3
        v["subaddress"] = e["m_strConnectedSubA"]
    elif cls == "ClsDisplay":
        v["text"] = e["m_strDisplay"]
    elif cls == "ClsKeypadFacility":
        v["text"] = e["m_strKeyPadFacilityInformation"]
    elif cls == "ClsDateTime":
        v["datetime"] = "%02x%02x%02x%02x%02x" % (
            e["m_intYear"], e["m_intMonth"], e["m_intDay"], e["m_intHour"], e["m_intMinute"])
    elif cls == "ClsCallIdentity":
        v["data"] = e["m_strCallIdentity"]
    elif cls == "ClsUserUser":
        v["pd"] = e["m_intPD"]
    elif cls == "ClsSegmentedMessage":
        v["first"] = e["m_intFirstSegInd"] >> 7
        v["remaining"] = e["m_intNumOfSegRemaining"]
        v["segtype"] = e["m_intSegMesType"]
    elif cls == "ClsRestartIndicator":
        v["class"] = e["m_intClass"]
    elif cls == "ClsSignal":
        v["signal"] = e["m_intSignal"]
    elif cls == "ClsCongestionLevel":
        v["level"] = e["intCongestionLevel"]
    elif cls == "ClsRepeatIndicator":
        v["repeat"] = e["m_intRepeatIndication"]
    elif cls == "ClsFacilityIE":
        v["pp"] = e["intServiceDiscriminator"]
        v.update(facility_summary(e["summary"]))
        v.update(facility_listing(e["listing"]))
    return v


KINDS = {"Inv": 1, "Res": 2, "Err": 3, "Rej": 4}
PROBLEMS = {"general": 0, "invoke": 1, "retResult": 2, "retError": 3}

# Argument tokens of the summary ("[name=value]") -> the name of the value
# both sides give, and how our text becomes tshark's value.
ARGUMENTS = {
    "proc": ("procedure", {"cfu": 0, "cfb": 1, "cfnr": 2}),
    "basicSer": ("basicService", {"allServ": 0, "speech": 1}),
    "divReason": ("diversionReason", int),
    "divCnt": ("diversionCounter", int),
    "OAReq": ("oARequested", {"requested": 1, "notRequested": 0}),
    "CGUIndex": ("cUGIndex", lambda t: int(t, 16)),
    "confId": ("conferenceId", lambda t: int(t, 16)),
    "partyId": ("partyId", lambda t: int(t, 16)),
    "units": ("recordedNumberOfUnits", lambda t: int(t, 16)),
    "Units": ("recordedNumberOfUnits", lambda t: int(t, 16)),
    "cur": ("rCurrency", str),
    "amount": ("currencyAmount", lambda t: int(t, 16)),
    "toci": ("typeOfChargingInfo", {"subTotal": 0, "total": 1}),
    "charCase": ("ChargingRequestArg", {"aocs": 0, "aocd": 1, "aoce": 2}),
    "forwToAdr": ("digits", str),
    "serUsrNr": ("digits", str),
    "deflectionAdr": ("digits", str),
    "divNr": ("digits", str),
    # The digits of a private number carry the private type-of-number
    # keyword, and those of a screened address none.
    "privTypeOfNum": ("digits", str),
    "": ("digits", str),
}


# Listing labels of one-octet values the summary does not carry -> the name
# both sides give; the values of an element are compared in their order.
LISTED = {
    "PublicTypeOfNumber": "publicTypeOfNumber",
    "PrivateTypeOfNumber": "privateTypeOfNumber",
    "ScreeningIndicator": "screeningIndicator",
    "BillingId": "billingId",
    "ConfSize": "conferenceSize",
    "Multiplier": "multiplier",
}


def add_value(v, key, value):
    """Adds a value to the comma-separated values under key, in their order."""
    v[key] = v[key] + "," + value if key in v else value


def facility_listing(listing):
    v = {}
    for line in listing.splitlines():
        # Every entry of a recorded-units list, in decimal (the summary
        # carries the first one only).
        found = re.match(r"^ [0-9A-F]{2} +[01-]{8} +RecordedNumberOfUnits +: (-?\d+)$", line)
        if found:
            key = "list.recordedUnits"
            add_value(v, key, found.group(1))
        # The line that ends the element where its octets cannot be read on.
        if re.match(r"^ .{20}Not decoded +: the rest of the element", line):
            v["notdecoded"] = True
        found = re.match(r"^ ([0-9A-F]{2}) +[01-]{8} +(\w+) +: ", line)
        if found and found.group(2) in LISTED:
            key = "list." + LISTED[found.group(2)]
            value = str(int(found.group(1), 16) & (0x03 if "Screening" in key else 0xFF))
            add_value(v, key, value)
    return v


def facility_summary(summary):
    """Components of a Facility summary token "fac{Inv,invId=..,opNr=..(..) [..]}".

    The kinds of the components come first, then per component its invoke
    identifier, operation or error value and argument tokens.
    """
    v = {}
    body = summary[summary.find("{") + 1:].rstrip().rstrip("}")
    # A kind's mnemonic is written before the first component of that kind
    # only; a later one of a kind already named is preceded by "," alone.
    pieces = re.split(r"(?=invId=)", body)
    parts = pieces[1:]
    v["components"] = len(parts)
    seen = []
    for n, part in enumerate(parts, 1):
        c = f"c{n}."
        before = re.search(r"(Inv|Res|Err|Rej),\s*$", pieces[n - 1])
        if before:
            kind = KINDS[before.group(1)]
            seen.append(kind)
        else:
            kind = seen[-1] if len(set(seen)) == 1 else None
        v[c + "kind"] = kind
        ident = re.match(r"invId=([0-9A-Fa-f]+)", part).group(1)
        v[c + "invoke"] = int(ident, 16)
        found = re.search(r"[oO]pNr=([0-9A-Fa-f]+)", part)
        if found:
            v[c + "local"] = v[c + "sup"] = int(found.group(1), 16)
        found = re.search(r"errNr=([0-9A-Fa-f]+)", part)
        if found:
            v[c + "local"] = v[c + "sup"] = int(found.group(1), 16)
        found = re.search(r"ObjId=359\.([0-9a-fA-F]+)\.([0-9a-fA-F]+)", part)
        if found:
            v[c + "global"] = "0.4.0.359.%d.%d" % (int(found.group(1), 16), int(found.group(2), 16))
        found = re.search(r"problem=(\w+),Nr=(\d+)", part)
        if found:
            v[c + "problem"] = PROBLEMS.get(found.group(1))
            v[c + "problemvalue"] = int(found.group(2))
        digits = []
        for name, value in re.findall(r"\[(\w*)=([^\]]*)\]", part):
            for item in value.split(","):
                key, _, text = item.partition("=")
                if not _:
                    key, text = name, item
                if key not in ARGUMENTS:
                    continue
                field, convert = ARGUMENTS[key]
                try:
                    value = convert[text] if isinstance(convert, dict) else convert(text)
                except (KeyError, ValueError):
                    value = text
                if field == "digits":
                    digits.append(value)
                else:
                    v[c + field] = value
        if digits:
            v[c + "digits"] = ",".join(digits)
    return v


# ---------------------------------------------------------------------------
# tshark's side


def theirs(tshark, text2pcap, frames):
    with tempfile.TemporaryDirectory() as folder:
        text = pathlib.Path(folder, "frames.txt")
        capture = pathlib.Path(folder, "frames.pcapng")
        with text.open("w", encoding="ascii") as out:
            for f in frames:
                out.write("O " if f.direction == "TE->NT" else "I ")
                out.write("000000 " + " ".join(f"{o:02x}" for o in f.octets) + "\n")
        subprocess.run([text2pcap, "-q", "-D", "-l", "203", str(text), str(capture)],
                       check=True, capture_output=True)
        run = subprocess.run([tshark, "-r", str(capture), "-o", "q931.reassembly:FALSE",
                              "-o", "q932.facility_encoding:Dissect facility as ETSI",
                              "-o", "x25.reassemble:FALSE", "-T", "pdml"],
                             check=True, capture_output=True)
    packets = ET.fromstring(run.stdout).findall("packet")
    if len(packets) != len(frames):
        sys.exit(f"tshark gave {len(packets)} packets for {len(frames)} frames")
    return [normalise_theirs(p) for p in packets]


def number(field):
    """An integer field of the PDML: 'show' in hex (0x..) or decimal."""
    show = field.get("show")
    return int(show, 16) if show.startswith("0x") else int(show)


def children(node):
    return [c for c in node if c.tag == "field"]


# Single-octet elements that tshark lists as a field of the message, not in a
# subtree of their own: field name -> element identifier as the library's
# element table has it.
SINGLE_OCTET = {
    "q931.sending_complete": 0xA1,
    "q931.more_data": 0xA0,
    "q931.congestion_level": 0xB0,
    "q931.repeat_indicator": 0xD0,
    "q931.locking_codeset": 0x90,
    "q931.non_locking_codeset": 0x98,
}


def normalise_theirs(packet):
    values = {}
    protocols = {p.get("name"): p for p in packet.findall("proto")}
    lapd = protocols.get("lapd")
    if lapd is not None:
        fields = {f.get("name"): f for f in lapd.iter("field")}
        values["l2.sapi"] = number(fields["lapd.sapi"])
        values["l2.cr"] = number(fields["lapd.cr"])
        values["l2.tei"] = number(fields["lapd.tei"])
        if "lapd.control.ftype" in fields:
            ftype = number(fields["lapd.control.ftype"])
            values["l2.format"] = 0 if ftype in (0, 2) else ftype
        if "lapd.control.n_s" in fields:
            values["l2.ns"] = number(fields["lapd.control.n_s"])
        if "lapd.control.n_r" in fields:
            values["l2.nr"] = number(fields["lapd.control.n_r"])
        if "lapd.control.s_ftype" in fields:
            values["l2.stype"] = number(fields["lapd.control.s_ftype"])
        for name, kind in (("lapd.control.u_modifier_cmd", "cmd"),
                           ("lapd.control.u_modifier_resp", "rsp")):
            if name in fields:
                values["l2.utype"] = number(fields[name])
                values["l2.command"] = kind
        for name, kind in (("lapd.control.p", "poll"), ("lapd.control.f", "final")):
            if name in fields:
                values["l2.pf"] = number(fields[name])
                if values["l2.pf"]:
                    values["l2.pfname"] = kind
        if "l2.command" not in values and "l2.pfname" in values:
            # I and S frames: tshark names the bit poll in a command, final in a response.
            values["l2.command"] = "cmd" if values["l2.pfname"] == "poll" else "rsp"
        if "l2.format" in values and "l2.pf" not in values:
            # tshark lists the bit only when it is set.
            values["l2.pf"] = 0
    tei = protocols.get("tei_management")
    if tei is not None:
        fields = {f.get("name"): f for f in tei.iter("field")}
        values["tei.entity"] = number(fields["tei.entity"])
        values["tei.ri"] = number(fields["tei.reference"])
        values["tei.msg"] = number(fields["tei.msg"])
        values["tei.ai"] = number(fields["tei.action"])
        values["tei.e"] = number(fields["tei.extend"])
    x25 = protocols.get("x25")
    if x25 is not None:
        values.update(x25_values(x25, packet))
    q931 = protocols.get("q931")
    if q931 is not None:
        values.update(q931_values(q931))
    return values


X25_FIELDS = ("x25.d", "x25.mod", "x25.lcn", "x25.type", "x25.called_address_length",
              "x25.calling_address_length", "x25.called_address", "x25.calling_address",
              "x25.facilities_length", "x25.facility.packet_size.called_dte",
              "x25.facility.packet_size.calling_dte", "x25.facility.throughput.called_dte",
              "x25.facility.throughput.calling_dte", "x25.clear_cause", "x25.reset_cause",
              "x25.restart_cause", "x25.diagnostic", "x25.p_r", "x25.p_s", "x25.m")
X25_CODES = ("x25.facility.classA", "x25.facility.classB", "x25.facility.classC",
             "x25.facility.classD")


def x25_values(x25, packet):
    values = {}
    codes = []
    named = []
    for f in x25.iter("field"):
        name = f.get("name")
        show = f.get("show")
        if name in ("x25.a", "x25.q"):
            values["x25.qa"] = int(show)
            named.append((name, "qa"))
        elif name in X25_FIELDS and name not in values:
            values[name] = show if name.endswith("_address") else number(f)
            named.append((name, name[len("x25."):]))
        elif name in X25_CODES:
            codes.append(str(number(f)))
            named.append((name, "facility.codes"))
    if codes or "x25.facilities_length" in values:
        values["x25.facility.codes"] = ",".join(codes)
    data = [f.get("value") for f in packet.iter("field") if f.get("name") == "data.data"]
    if data:
        values["x25.data"] = data[0]
    values["x25._named"] = named
    return values


def q931_values(q931):
    values = {}
    elements = []
    for node in children(q931):
        name = node.get("name")
        if name == "q931.disc":
            values["l3.pd"] = number(node)
        elif name == "q931.call_ref_len":
            values["l3.crlen"] = number(node)
        elif name == "q931.call_ref_flag":
            values["l3.crflag"] = number(node)
        elif name == "q931.call_ref":
            values["l3.cr"] = int(node.get("show").replace(":", ""), 16)
        elif name == "q931.message_type":
            values["l3.mt"] = number(node)
        elif name in SINGLE_OCTET:
            element = {"id": SINGLE_OCTET[name], "len": 0}
            if name == "q931.congestion_level":
                element["level"] = number(node)
            elif name == "q931.repeat_indicator":
                element["repeat"] = number(node)
            elements.append(element)
        elif name == "" and children(node):
            elements.append(tshark_element(node))
    # The notification indicator is dissected by the Q.932 part of tshark, as a
    # subtree of the Q.931 protocol with its own field names.
    if "l3.mt" in values:
        values["l3.elements"] = len(elements)
        for index, element in enumerate(elements, 1):
            for key, value in element.items():
                values[f"ie{index}.{key}"] = value
    return values


def tshark_element(node):
    fields = children(node)
    by_name = {}
    for f in fields:
        by_name.setdefault(f.get("name"), []).append(f)

    def first(name):
        found = by_name.get(name)
        return number(found[0]) if found else None

    def octets(name):
        found = by_name.get(name)
        return found[0].get("value") if found else None

    ident = first("q931.information_element")
    if ident is None:
        ident = first("q932.ie.type")
    length = first("q931.information_element_len")
    if length is None:
        length = first("q932.ie.len")
    v = {"id": ident, "len": length}

    def put(key, value):
        if value is not None:
            v[key] = value

    if ident in (0x04, 0x7C):
        put("coding", first("q931.coding_standard"))
        put("itc", first("q931.information_transfer_capability"))
        put("mode", first("q931.transfer_mode"))
        put("rate", first("q931.information_transfer_rate"))
        put("layer", first("q931.layer_ident"))
        put("uil1", first("q931.uil1"))
        put("uil2", first("q931.uil2"))
        put("uil3", first("q931.uil3"))
        put("sync", first("q931.layer_1"))
        put("userrate", first("q931.bearer_capability.user_rate"))
        put("negotiation", first("q931.layer_1_in_band_negotiation"))
        if ident == 0x7C:
            put("negotiation", first("q931.negotiation_indicator"))
    elif ident == 0x7D:
        put("coding", first("q931.coding_standard"))
        put("interpretation", first("q931.interpretation"))
        put("presentation", first("q931.presentation_method_protocol_profile"))
        put("hlci", first("q931.high_layer_characteristics"))
        # The library's field holds octet 4a when there is one.
        put("hlci", first("q931.extended_high_layer_characteristics"))
    elif ident == 0x18:
        put("explicit", first("q931.channel.interface_id_present"))
        put("primary", first("q931.channel.interface_type"))
        put("exclusive", first("q931.channel.exclusive"))
        put("dchannel", first("q931.channel.dchan"))
        put("selection", first("q931.channel.selection"))
        put("coding", first("q931.coding_standard"))
        put("map", first("q931.channel.map"))
        put("elementtype", first("q931.channel.element_type"))
        put("channel", first("q931.channel.number"))
    elif ident == 0x08:
        put("coding", first("q931.coding_standard"))
        put("location", first("q931.cause_location"))
        put("recommendation", first("q931.cause.recommendation"))
        put("cause", first("q931.cause_value"))
    elif ident == 0x1E:
        put("coding", first("q931.coding_standard"))
        put("location", first("q931.progress_indicator.location"))
        put("description", first("q931.progress_indicator.description"))
    elif ident == 0x27:
        put("description", first("q932.nd"))
    elif ident == 0x14:
        put("coding", first("q931.coding_standard"))
        put("state", first("q931.call_state"))
        data = octets("q931.call_state.data")
        if data is not None:
            put("state", int(data, 16) & 0x3F)
    elif ident == 0x20:
        put("nettype", first("q931.netid.type"))
        put("netplan", first("q931.netid.plan"))
        put("netid", octets("q931.netid"))
        facility = octets("q931.netid.facility_specification")
        if facility is not None:
            put("facility", int(facility, 16))
    elif ident in (0x70, 0x6C, 0x4C, 0x74, 0x76):
        put("type", first("q931.number_type"))
        put("plan", first("q931.numbering_plan"))
        put("presentation", first("q931.presentation_ind"))
        put("screening", first("q931.screening_ind"))
        put("reason", first("q931.extension.reason"))
        for name in ("q931.called_party_number.digits", "q931.calling_party_number.digits",
                     "q931.connected_number.digits", "q931.redirecting_number.digits"):
            put("digits", octets(name))
    elif ident in (0x71, 0x6D, 0x4D):
        put("subtype", first("q931.party_subaddr.type"))
        put("oddeven", first("q931.party_subaddr.odd_even"))
        put("subaddress", octets("q931.party_subaddr"))
    elif ident == 0x28:
        put("text", octets("q931.display_information"))
    elif ident == 0x2C:
        put("text", octets("q931.keypad_facility"))
    elif ident == 0x29:
        stamp = octets("q931.date_time")
        if stamp is not None:
            put("datetime", stamp[:10])
    elif ident == 0x10:
        put("data", octets("q931.data"))
    elif ident == 0x7E:
        put("pd", first("q931.user.protocol_discriminator"))
    elif ident == 0x00:
        if "q931.segment.first" in by_name:
            v["first"] = 1
            v["remaining"] = first("q931.segment.first")
        elif "q931.segment.not_first" in by_name:
            v["first"] = 0
            v["remaining"] = first("q931.segment.not_first")
        put("segtype", first("q931.segment_type"))
    elif ident == 0x1C:
        v.update(tshark_facility(node))
    elif ident == 0x79:
        put("class", first("q931.restart_indicator"))
    elif ident == 0x34:
        put("signal", first("q931.signal"))
    return v


# The argument fields of tshark's ETSI supplementary-services dissector that
# both sides name, by component.
THEIR_ARGUMENTS = {
    "isdn-sup.procedure": "procedure",
    "isdn-sup.basicService": "basicService",
    "isdn-sup.diversionReason": "diversionReason",
    "isdn-sup.diversionCounter": "diversionCounter",
    "isdn-sup.oARequested": "oARequested",
    "isdn-sup.cUGIndex": "cUGIndex",
    "isdn-sup.conferenceId": "conferenceId",
    "isdn-sup.partyId": "partyId",
    "isdn-sup.AddCONFArg": "conferenceId",
    "isdn-sup.AddCONFRes": "partyId",
    "isdn-sup.DropCONFArg": "partyId",
    "isdn-sup.IsolateCONFArg": "partyId",
    "isdn-sup.ReattachCONFArg": "partyId",
    "isdn-sup.PartyDISCArg": "partyId",
    "isdn-sup.recordedNumberOfUnits": "recordedNumberOfUnits",
    "isdn-sup.rCurrency": "rCurrency",
    "isdn-sup.currencyAmount": "currencyAmount",
    "isdn-sup.typeOfChargingInfo": "typeOfChargingInfo",
    "isdn-sup.ChargingRequestArg": "ChargingRequestArg",
}
DIGITS = ("isdn-sup.unknownPartyNumber", "isdn-sup.publicNumberDigits",
          "isdn-sup.privateNumberDigits")
THEIR_LISTED = {
    "isdn-sup.publicTypeOfNumber": "publicTypeOfNumber",
    "isdn-sup.privateTypeOfNumber": "privateTypeOfNumber",
    "isdn-sup.screeningIndicator": "screeningIndicator",
    "isdn-sup.aOCDBillingId": "billingId",
    "isdn-sup.aOCEBillingId": "billingId",
    "isdn-sup.BeginCONFArg": "conferenceSize",
    "isdn-sup.multiplier": "multiplier",
}
# Component fields by tshark's name -> our key; each must pair up on some
# frame of the corpus (see FIELDS_NOT_NAMED for those the library lacks).
FACILITY_FIELDS = {
    "q932.pp": "pp", "q932.ros.ROS": "kind", "q932.ros.present": "invoke",
    "q932.ros.local": "local", "q932.ros.global": "global", "q932.ros.problem": "problem",
    "q932.ros.general": "problemvalue", "q932.ros.invoke": "problemvalue",
    "q932.ros.returnResult": "problemvalue", "q932.ros.returnError": "problemvalue",
    "isdn_sup.operation": "sup", "isdn_sup.error": "sup",
    "isdn-sup.servedUserNr": "digits",
}


LISTED_FIELDS = sorted(set(FACILITY_FIELDS) | set(THEIR_ARGUMENTS) | set(DIGITS) |
                       set(THEIR_LISTED) | set(X25_FIELDS) | set(X25_CODES) |
                       {"x25.a", "x25.q"})


def tshark_facility(node):
    """Profile and components of a Facility element as tshark's ETSI dissector gives them."""
    v = {}
    components = []
    current = None
    named = []
    for f in node.iter("field"):
        name = f.get("name")
        show = f.get("show")
        if name in THEIR_LISTED:
            key = "list." + THEIR_LISTED[name]
            add_value(v, key, show)
            named.append((name, key))
            continue
        if name == "isdn-sup.recordedNumberOfUnits":
            key = "list.recordedUnits"
            add_value(v, key, show)
        if name in FACILITY_FIELDS or name in THEIR_ARGUMENTS or name in DIGITS:
            key = FACILITY_FIELDS.get(name) or THEIR_ARGUMENTS.get(name) or "digits"
            named.append((name, key if key == "pp" else f"c{max(len(components), 1)}.{key}"
                           if name != "q932.ros.ROS" else f"c{len(components) + 1}.kind"))
        if name == "q932.pp":
            v["pp"] = number(f)
        elif name == "q932.ros.ROS":
            current = {"kind": int(show)}
            components.append(current)
        elif current is None:
            continue
        elif name == "q932.ros.present" and "invoke" not in current:
            current["invoke"] = int(show)
        elif name == "q932.ros.local":
            current["local"] = int(show)
        elif name in ("isdn_sup.operation", "isdn_sup.error"):
            current["sup"] = int(show)
        elif name == "q932.ros.global":
            current["global"] = show
        elif name == "q932.ros.problem":
            current["problem"] = int(show)
        elif name in ("q932.ros.general", "q932.ros.invoke", "q932.ros.returnResult",
                      "q932.ros.returnError"):
            current["problemvalue"] = int(show)
        elif name == "isdn-sup.recordedNumberOfUnits":
            # The first entry of the list, as the library's summary carries.
            current.setdefault(THEIR_ARGUMENTS[name], int(show))
        elif name in THEIR_ARGUMENTS:
            current[THEIR_ARGUMENTS[name]] = show if name == "isdn-sup.rCurrency" else int(show)
        elif name in DIGITS:
            current["digits"] = current["digits"] + "," + show if "digits" in current else show
    v["components"] = len(components)
    for n, component in enumerate(components, 1):
        for key, value in component.items():
            v[f"c{n}.{key}"] = value
    v["_named"] = named
    return v


# ---------------------------------------------------------------------------
# Intended differences
#
# Each rule: a name, the reason (why the library's behaviour is the one
# intended), and a test of (frame, key, ours, theirs) for the differences it
# explains. "ours" and "theirs" are the two value dictionaries of the frame.


def element_id(values, key):
    """The identifier of the element a key "ieN.field" belongs to."""
    if not key.startswith("ie"):
        return None
    return values.get(key.split(".")[0] + ".id")


class Rule:
    def __init__(self, name, reason, test):
        self.name = name
        self.reason = reason
        self.test = test
        self.used = 0


def _pf_keyword_io(frame, key, ours, theirs):
    return key == "l2.pfname" and ours.get("l2.format") in (0, 1)


def _pf_keyword_u(frame, key, ours, theirs):
    return key == "l2.pfname" and ours.get("l2.format") == 3


def _tei_several_ai(frame, key, ours, theirs):
    return ours.get("control.error") == "2.3" and len(frame.octets) > 8 and \
        key in ("control.error", "tei.entity", "tei.ri", "tei.msg", "tei.ai", "tei.e")


def _codeset_shift(frame, key, ours, theirs):
    if not key.startswith("ie"):
        return False
    prefix = key.split(".")[0]
    index = int(prefix[2:])
    # From the shift on: the library stops with [4.0], tshark goes on in the new codeset.
    for i in range(1, index + 1):
        if theirs.get(f"ie{i}.id") in (0x90, 0x98) or (0x90 <= (ours.get(f"ie{i}.id") or 0) < 0xA0):
            return True
        if ours.get(f"ie{i}.error") == "4.0":
            return True
    return False


def _shift_element_count(frame, key, ours, theirs):
    return key == "l3.elements" and any(
        theirs.get(f"ie{i}.id") in (0x90, 0x98) for i in range(1, theirs.get("l3.elements", 0) + 1))


def _llc_no_octet_5a(frame, key, ours, theirs):
    return element_id(ours, key) == 0x7C and key.split(".")[1] in (
        "uil3", "sync", "userrate", "negotiation")


def _nsf_network_id(frame, key, ours, theirs):
    return element_id(ours, key) == 0x20 and key.endswith(".netid")


def _calling_subaddress(frame, key, ours, theirs):
    return element_id(ours, key) == 0x6D and key.split(".")[1] in ("subtype", "oddeven")


def _ui_with_poll(frame, key, ours, theirs):
    return ours.get("l2.utype") == 0 and ours.get("l2.pf") == 1 and \
        key.startswith(("l3.", "ie", "tei."))


def _segment_continuation(frame, key, ours, theirs):
    if ours.get("ie1.id") != 0x00 or ours.get("ie1.first") != 0:
        return False
    return key == "l3.elements" or (key.startswith("ie") and not key.startswith("ie1."))


def _call_state_coding(frame, key, ours, theirs):
    if element_id(ours, key) != 0x14 or not key.endswith(".coding"):
        return False
    octet = ours[key] << 6 | ours.get(key.split(".")[0] + ".state", 0)
    return theirs.get(key) == (octet & 0x60) >> 5


def _component_key(key):
    """The field of a Facility component key "ieN.cM.field", or None."""
    parts = key.split(".")
    return parts[2] if len(parts) == 3 and parts[1].startswith("c") else None


# Operations the library lists without an argument decoder: their arguments
# are shown as octets only.
NO_ARGUMENT_DECODER = {3, 14, 19}


def _x31_reject_pr(frame, key, ours, theirs):
    return ours.get("x25.type") == 0x09 and key in ("x25.p_r", "x25.data")


def _x31_modulo128_data(frame, key, ours, theirs):
    return ours.get("x25.type") == 0 and ours.get("x25.mod") == 2 and key in ("x25.p_r", "x25.p_s")


def _x31_a_bit_address(frame, key, ours, theirs):
    return ours.get("x25.qa") == 1 and ours.get("x25.type") in (0x0B, 0x0F, 0x13, 0x17) and \
        key.startswith(("x25.called_", "x25.calling_", "x25.facilit"))


# Facility codes the library's table names; other codes are listed as
# parameters of the last named one.
X31_KNOWN_CODES = {0, 2, 3, 4, 8, 9, 65, 66, 67, 68, 71, 72, 73, 76, 193, 194, 195, 196, 197,
                   198, 209, 213, 255}


def _x31_unknown_codes(frame, key, ours, theirs):
    if key != "x25.facility.codes":
        return False
    known = [c for c in (theirs.get(key) or "").split(",") if c and int(c) in X31_KNOWN_CODES]
    return ",".join(known) == ours.get(key)


def _no_argument_decoder(frame, key, ours, theirs):
    field = _component_key(key)
    if field in (None, "kind", "invoke", "local", "global", "problem", "problemvalue"):
        return False
    local = ours.get(key.rsplit(".", 1)[0] + ".local")
    return ours.get(key) is None and local in NO_ARGUMENT_DECODER


def _aocd_currency_ends(frame, key, ours, theirs):
    prefix = key.split(".")[0]
    count = ours.get(prefix + ".components")
    if not count or ours.get(f"{prefix}.c{count}.local") != 0x21:
        return False
    if key == prefix + ".components":
        return True
    field = key.split(".")
    return len(field) == 3 and int(field[1][1:]) > count


def _result_invoke_last_octet(frame, key, ours, theirs):
    if _component_key(key) != "invoke":
        return False
    kind = ours.get(key.rsplit(".", 1)[0] + ".kind")
    return kind in (2, 3) and ours[key] == (theirs.get(key) or 0) & 0xFF


def _facility_not_decoded(frame, key, ours, theirs):
    if not key.startswith("ie"):
        return False
    return bool(ours.get(key.split(".")[0] + ".notdecoded"))


INTENDED = [
    Rule("facility-not-decoded",
         "Facility octets that cannot be read as encoded (an indefinite length, a component "
         "longer than its element, a number in more than four octets, a length in more than "
         "four): the library ends the element's listing with one line saying that the rest "
         "is not decoded; tshark reads on (indefinite lengths, lengths past the element, "
         "numbers cut to 32 bits).",
         _facility_not_decoded),
    Rule("pf-keyword-by-direction",
         "I and S frames: the library names a set P/F bit by the frame's direction alone "
         "(final from the user side, poll from the network side), as the tester's own "
         "trace texts do; tshark names it by command or response.",
         _pf_keyword_io),
    Rule("pf-keyword-by-frame-type",
         "U frames: the library names a set P/F bit by the frame type (poll for SABME, DISC "
         "and UI, final for UA, DM, FRMR and XID); tshark names it by command or response, "
         "which differs for an XID response and a UI or DM sent the other way.",
         _pf_keyword_u),
    Rule("tei-check-response-one-ai",
         "A TEI-management message must be exactly five octets for the library; a check "
         "response answering for several TEIs (more action indicators) is refused as "
         "decoding error [2.3]. tshark decodes the first action indicator.",
         _tei_several_ai),
    Rule("codeset-shift",
         "Shift elements (0x9n) are not in the library's element table: the library stops "
         "with decoding error [4.0] and lists the rest of the frame undecoded; tshark "
         "decodes the elements of the new codeset.",
         lambda *a: _codeset_shift(*a) or _shift_element_count(*a)),
    Rule("llc-no-octet-5a",
         "Low-layer compatibility: the library reads no octet 5a; the octet after octet 5 is "
         "decoded as the layer-3 octet, and the negotiation field is octet 3a's.",
         _llc_no_octet_5a),
    Rule("ui-with-poll-bit",
         "A UI frame with the P bit set (control octet 13): the library decodes its message "
         "(on SAPI 63 its TEI-management message); tshark dissects the information field of "
         "a UI frame only when P is 0.",
         _ui_with_poll),
    Rule("segment-continuation",
         "A segment other than the first: the library decodes the octets after the "
         "segmented-message element as elements, as it decodes every frame on its own; "
         "tshark (reassembly off) leaves them undissected, since they continue the message "
         "of the earlier segments.",
         _segment_continuation),
    Rule("calling-subaddress-fields",
         "Calling party subaddress: the library keeps only the subaddress information; type "
         "and odd/even are listed but not held in fields.",
         _calling_subaddress),
    Rule("call-state-coding-standard",
         "Call state: tshark reads the coding standard from bits 7-6 of the octet instead of "
         "bits 8-7 (so a global interface state, 61 or 62, shows as ISO/IEC coding where the "
         "octet says CCITT). The library reads bits 8-7, as Q.931 codes them.",
         _call_state_coding),
    Rule("nsf-network-identification",
         "Network-specific facilities: the library's text field holds the octets after "
         "octet 3.1 less the last two (its listing shows every character); tshark gives the "
         "whole network identification.",
         _nsf_network_id),
    Rule("facility-no-argument-decoder",
         "Facility: operations without an argument decoder in the library (callRerouteing, "
         "divertingLegInformation3, the MCID request) list their arguments as octets; tshark "
         "decodes them.",
         _no_argument_decoder),
    Rule("facility-aocd-currency-ends-element",
         "Facility: the AOC-D currency argument ends the element for the library, as the "
         "tester's notation reads it; a component after it is neither listed nor counted. "
         "tshark decodes it.",
         _aocd_currency_ends),
    Rule("facility-result-invoke-last-octet",
         "Facility: a return result or return error shows the last octet of a two-octet "
         "invoke identifier (an invoke and a reject show both); tshark gives the whole value.",
         _result_invoke_last_octet),
    Rule("x31-reject-pr",
         "X.31: the library names a reject packet without decoding its P(R) (modulo 128: the "
         "octet after the type is listed as user data); tshark decodes P(R).",
         _x31_reject_pr),
    Rule("x31-modulo128-data-numbers",
         "X.31: in a modulo-128 data packet tshark 4.0 shows octet 3 as P(R) and octet 4 as "
         "P(S); X.25 has P(S) in octet 3, as the library reads it.",
         _x31_modulo128_data),
    Rule("x31-a-bit-address",
         "X.31: tshark 4.0 does not know the address format with type of address and "
         "numbering plan (A bit 1) and reads it as the plain one; the library reads the "
         "length octets, type of address and numbering plan.",
         _x31_a_bit_address),
    Rule("x31-unknown-facility-code",
         "X.31: a facility code the library's table does not name (every class C code, "
         "10xxxxxx) is listed under the last named code with its parameters; tshark lists "
         "every code by its class.",
         _x31_unknown_codes),
]

# Listed fields the library does not name on its own, with the reason.
FIELDS_NOT_NAMED = {}


# ---------------------------------------------------------------------------
# Comparison


def explain(frame, key, mine, other):
    for rule in INTENDED:
        if rule.test(frame, key, mine, other):
            rule.used += 1
            return rule
    return None


def compare(frame, mine, other):
    """Differences of one frame: (key, ours, theirs, rule or None)."""
    keys = set(other)
    # Structure is compared both ways; field values where tshark names them.
    # tshark tells command from response only by a field that names it (the
    # modifier of a U frame, a set P/F bit): compared where it does.
    keys |= {k for k in mine if k.startswith("l2.") and k not in ("l2.pfname", "l2.command")}
    keys |= {k for k in mine if k.endswith((".id", ".len", ".error")) or k == "l3.elements"}
    keys |= {k for k in mine if k.startswith(("tei.", "l3."))}
    keys.discard("address.error")
    keys = {k for k in keys if not k.endswith(("._named", ".notdecoded"))}
    if frame.tag == "L2":
        keys = {k for k in keys if k.startswith(("l2.", "tei.", "control."))}
    if "l2.pfname" in mine or "l2.pfname" in other:
        keys.add("l2.pfname")
    differences = []
    for key in sorted(keys):
        a = mine.get(key)
        b = other.get(key)
        if key.endswith(".error") and not a and b is None:
            continue
        if a != b:
            differences.append((key, a, b, explain(frame, key, mine, other)))
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--fields", required=True, help="the orvin-fields program")
    parser.add_argument("--corpus", default=str(HERE.parent / "corpus"))
    parser.add_argument("--tshark", default="tshark")
    parser.add_argument("--text2pcap", default="text2pcap")
    parser.add_argument("--verbose", action="store_true", help="also list intended differences")
    args = parser.parse_args()

    frames = read_corpus(args.corpus)
    mine = ours(args.fields, frames)
    other = theirs(args.tshark, args.text2pcap, frames)

    failures = 0
    intended = 0
    compared = 0
    paired = {name: 0 for name in LISTED_FIELDS}
    for frame, a, b in zip(frames, mine, other):
        compared += len(set(a) & set(b))
        for key in [k for k in b if k.endswith("._named")]:
            prefix = key[:-len("_named")]
            for name, field in b[key]:
                if prefix + field in a:
                    paired[name] += 1
        for key, x, y, rule in compare(frame, a, b):
            if rule is None:
                failures += 1
                print(f"DIFFERENCE {frame.where} {frame.direction} {frame.tag} {frame.hex}\n"
                      f"    {key}: ours {x!r}, tshark {y!r}")
            else:
                intended += 1
                if args.verbose:
                    print(f"intended   {frame.where} {key}: ours {x!r}, tshark {y!r} [{rule.name}]")

    print(f"\n{len(frames)} frames, {compared} values named by both decoders")
    print(f"{intended} intended differences:")
    for rule in INTENDED:
        print(f"  {rule.used:4d}  {rule.name}: {rule.reason}")
    unpaired = [name for name, count in paired.items()
                if not count and name not in FIELDS_NOT_NAMED]
    for name, reason in FIELDS_NOT_NAMED.items():
        print(f"  not named by the library: {name}: {reason}")
    print(f"{len(paired) - len(unpaired)} of {len(paired)} listed fields paired up")
    for name in unpaired:
        print(f"NEVER PAIRED {name}: the corpus has no frame where both decoders name it")
    print(f"{failures} unexplained differences")
    return 1 if failures or unpaired else 0


if __name__ == "__main__":
    sys.exit(main())
