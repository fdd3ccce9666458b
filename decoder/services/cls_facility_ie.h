#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/binary.h"
#include "core/ie_decoder.h"

namespace orvin {

class ClsBearerCapability;
class ClsHighLayerCompatibility;
class ClsLowLayerCompatibility;

// The decoder of the Facility information element (0x1C): the protocol
// profile, the ROSE components of supplementary services and, as members,
// every reader of their ASN.1 encoding and every decoder of their arguments.
//
// The element framing creates one per Facility element. The argument decoder
// classes of the supplementary services use one shared instance of the module
// state instead (FacilityToolbox(), dropped at every frame) for their tag,
// length and number reading.
//
// Conventions of every reading member:
// - strIe: the element's remaining octets, consumed from the front through
//   Binary::TakeOctet. Lengths are listed, never used to bound what is read:
//   each member reads on by the structure it expects.
// - strBinOut: the element's listing, appended to. The members that build
//   the component framing also come with a Binary::TextWriter in its place,
//   so that a chain of readers writes through one writer; a writer's caller
//   hands a string-taking member out.Flushed().
// - strTextOut: the element's summary token, appended to.
// - Result 0 when done, -1 at the first missing octet (and where a member
//   says so); a caller stops at the first -1 and passes it up. Nothing
//   writes a decoding-error text: the listing ends where reading stopped.
class ClsFacilityIE : public IeDecoder {
 public:
  std::int16_t intServiceDiscriminator = 0;  // protocol profile: first octet AND 0x1F
  std::int16_t intComponent = 0;             // kind of the component read: its tag AND 0x1F
  std::int16_t intOperation = 0;             // local operation value of the last invoke
  std::int16_t intProcedure = 0;             // read by DecodeAsnProcedure
  std::int16_t intBasicService = 0;          // read by DecodeAsnBasicService
  // 256 * first + second octet of a two-octet invoke identifier (0..65535);
  // a one-octet identifier leaves it as it was.
  std::int32_t lngInvokeIdentifier = 0;
  std::int16_t intProblem = 0;  // problem kind of the last reject: 0..3, -1 for none of these
  std::int16_t intPresentedNumberUnscreened = 0;
  std::int16_t intPresentedNumberScreened = 0;
  std::int16_t intPresentedAddressScreened = 0;
  std::int16_t intDiversionReason = 0;
  std::int16_t intObjectOperation = 0;          // reference-point octet of a CCBS object identifier
  std::int16_t intOperationReturnResult = 0;    // local operation value of the last return result
  std::int16_t intQ931Informationselement = 0;  // last Q.931 element identifier in an argument
  // Set by the return-error decoder to the octet after the invoke identifier
  // (2 for a local, 6 for a global error value).
  std::int16_t intInvokeIdentifier = 0;
  std::int16_t intScreeningIndicator = 0;
  // Index of the last closed user group call: high * 256 + low, 0..65535
  // (an index of 0x8000 or more stays positive).
  std::int32_t intCUGIndex = 0;
  // Decoders of the last bearer capability, high-layer and low-layer
  // compatibility read inside an argument.
  std::shared_ptr<ClsBearerCapability> objBC;
  std::shared_ptr<ClsHighLayerCompatibility> objHLC;
  std::shared_ptr<ClsLowLayerCompatibility> objLLC;

  // Closed user group call: the argument SEQUENCE, the outgoing-access flag
  // and, when octets remain, the group's index. -1 when the element ends
  // early (nothing of the index is listed then).
  std::int16_t DecodeCUGCall(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeCUGCall(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);

  // Party numbers, addresses and subaddresses. Every one comes in a string
  // and a writer form (the same output). Keys steer them: nTag names the
  // key for a tag octet's line (-1: none), nArgument the key whose keyword
  // opens the digits' token ("[keyword=digits] ").
  //
  // A screened number: its tag (key 230) and length, a party number whose
  // digits have the empty keyword, then the screening indicator (tag, length,
  // one octet into intScreeningIndicator, a line and no token). 0 or -1.
  std::int16_t DecodeNumberScreened(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut);
  std::int16_t DecodeNumberScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut);
  // As the screened number with key 229, read in a buffer of its own cut by
  // its length (fewer octets when fewer remain): what the number and the
  // indicator leave of it (a subaddress) is dropped.
  std::int16_t DecodeAddressScreened(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeAddressScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);

  // Diversion: procedure (key 87, intProcedure) and basic service (key 88,
  // intBasicService). Tag, length, one value octet; the token
  // "[keyword=mnemonic] " and the value's line. An unknown value shows the
  // fallback names. -1 when a read fails.
  std::int16_t DecodeAsnProcedure(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeAsnProcedure(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);
  std::int16_t DecodeAsnBasicService(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeAsnBasicService(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);

  // An address: its tag (key nTag) and length, then a party number; a
  // subaddress after the number stays in the buffer.
  std::int16_t DecodeAsnAddress(OctetBuffer& strIe, std::string& strBinOut, std::int16_t nTag,
                                std::string& strTextOut, std::int16_t nArgument);
  std::int16_t DecodeAsnAddress(OctetBuffer& strIe, Binary::TextWriter& out, std::int16_t nTag,
                                std::string& strTextOut, std::int16_t nArgument);
  // A party number: its tag (key nTag; a context tag gets a tag-code line
  // naming the choice), chosen by the tag number alone: 0, 3, 4, 8 digits, 1
  // a public, 5 a private number; any other number reads nothing more and
  // gives 0, its length and contents left to the caller. nVal is scratch:
  // it holds the last octet or length read.
  std::int16_t DecodePartyNumber(OctetBuffer& strIe, std::string& strBinOut, std::int16_t& nVal,
                                 std::int16_t nTag, std::string& strTextOut,
                                 std::int16_t nArgument);
  std::int16_t DecodePartyNumber(OctetBuffer& strIe, Binary::TextWriter& out, std::int16_t& nVal,
                                 std::int16_t nTag, std::string& strTextOut,
                                 std::int16_t nArgument);
  // A served-user number: NULL 05 for all numbers ("[serUsrNr=allNumbers] "),
  // otherwise a party number read with tag key 91.
  std::int16_t DecodeAsnServedUserNr(OctetBuffer& strIe, std::string& strBinOut,
                                     std::int16_t nArgument, std::string& strTextOut);
  std::int16_t DecodeAsnServedUserNr(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::int16_t nArgument, std::string& strTextOut);
  // A private number: type of number (key 115), digits' tag read with key
  // 116, the digits always with the keyword of key 115 (nArgument unused).
  std::int16_t DecodeAsnPrivatePartyNumber(OctetBuffer& strIe, std::string& strBinOut,
                                           std::string& strTextOut, std::int16_t nArgument);
  std::int16_t DecodeAsnPrivatePartyNumber(OctetBuffer& strIe, Binary::TextWriter& out,
                                           std::string& strTextOut, std::int16_t nArgument);
  // A public number: type of number (key 114), digits (key 116) with the
  // keyword of nArgument.
  std::int16_t DecodeAsnPublicPartyNumber(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut, std::int16_t nArgument);
  std::int16_t DecodeAsnPublicPartyNumber(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut, std::int16_t nArgument);
  // A subaddress: -1 for an empty buffer, else its tag and length are listed
  // and the result is 0; its contents stay in the buffer.
  std::int16_t DecodePartySubaddress(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodePartySubaddress(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);
  // The subaddress's tag (key 70) and length; 0, or -1 when either fails.
  std::int16_t DecodeUserSpecifiedSubaddress(OctetBuffer& strIe, std::string& strBinOut,
                                             std::string& strTextOut);
  std::int16_t DecodeUserSpecifiedSubaddress(OctetBuffer& strIe, Binary::TextWriter& out,
                                             std::string& strTextOut);
  // The list of served-user numbers: its tag and length, then party numbers
  // to the end of the element ("[SerUsrNrList=Null]" when none follows).
  std::int16_t DecodeServedUserNumberList(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut);
  std::int16_t DecodeServedUserNumberList(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut);

  // Reads and lists one identifier octet into nVal (the whole octet): class
  // and form lines, then the tag-number line that the class and the key
  // nArgument call for (-1: a component tag). -1 for an empty buffer (nothing
  // listed, nVal unchanged) and for the universal tag number 31 (after the
  // class and form lines).
  std::int16_t DecodeTag(OctetBuffer& strIe, std::int16_t& nVal, std::string& strBinOut,
                         std::int16_t nArgument);
  std::int16_t DecodeTag(OctetBuffer& strIe, std::int16_t& nVal, Binary::TextWriter& out,
                         std::int16_t nArgument);

  // The result list of an interrogation: its tag and length, then entries
  // (served-user number, basic service, procedure, forwarded-to address) to
  // the end of the element ("[IntResList=Null]" when none follows).
  std::int16_t DecodeIntResultList(OctetBuffer& strIe, std::string& strBinOut,
                                   std::string& strTextOut);
  std::int16_t DecodeIntResultList(OctetBuffer& strIe, Binary::TextWriter& out,
                                   std::string& strTextOut);

  // Reads and lists one length into nVal: one octet in the short form; in the
  // long form (first octet 0x81 to 0x84) as many octets as its low bits say.
  // -1 when the buffer runs out (in the long form after the first line, nVal
  // then holding the first octet). An indefinite length and one in more than
  // four octets end the element's listing (asn::StopListing).
  std::int16_t DecodeLengthFormat(OctetBuffer& strIe, std::int16_t& nVal, std::string& strBinOut);
  std::int16_t DecodeLengthFormat(OctetBuffer& strIe, std::int16_t& nVal, Binary::TextWriter& out);

  // nVal digits (the count taken first; nVal then holds each octet), each
  // a "Number digit" line and a character of the token "[keyword=digits] ",
  // octets shown as characters (Binary::OctetChar). A missing octet gives -1
  // and leaves the token open.
  std::int16_t DecodeNumberDigits(OctetBuffer& strIe, std::int16_t& nVal, std::string& strBinOut,
                                  std::string& strTextOut, std::int16_t nArgument);
  std::int16_t DecodeNumberDigits(OctetBuffer& strIe, std::int16_t& nVal, Binary::TextWriter& out,
                                  std::string& strTextOut, std::int16_t nArgument);

  // The element decoder: strTextOut holds exactly "fac" at the call. Lists
  // the profile octet, then the components while the next octet AND 0xA1 is
  // not 0; appends "{", one group per component and, trimmed, "} ". -1 when
  // the profile octet or a component tag cannot be read; 0 (token left open)
  // for a component kind other than 1 to 4; else the last component's result.
  // Where the octets cannot be read on as encoded (asn::StopListing), the
  // listing ends with one line saying so, the token is closed, and -1.
  std::int16_t Decode(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut) override;

  // The components, read from after the component's length.
  std::int16_t DecodeInvoke(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeInvoke(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);

  // Activation of a diversion (and its status notification): the argument
  // SEQUENCE, procedure, basic service, forwarded-to address, served-user
  // number; -1 at the first failure.
  std::int16_t DecodeActivationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                         std::string& strTextOut);
  std::int16_t DecodeActivationDiversion(OctetBuffer& strIe, Binary::TextWriter& out,
                                         std::string& strTextOut);

  std::int16_t DecodeReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                  std::string& strTextOut);
  std::int16_t DecodeReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                  std::string& strTextOut);

  // A CCBS operation's result, after its object identifier's prefix: the
  // reference point and the operation, listed and named; the result part
  // of CCBSRequest, CCBSInterrogate and CCBSStatusRequest; the
  // retention-supported flag of every result at the T reference point.
  // -1 when an octet is missing or a head cannot be read, else 0; nothing
  // is read after the result.
  std::int16_t DecodeObjectReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut);
  std::int16_t DecodeObjectReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut);

  std::int16_t DecodeReturnError(OctetBuffer& strIe, std::string& strBinOut,
                                 std::string& strTextOut);
  std::int16_t DecodeReturnError(OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
  std::int16_t DecodeReject(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeReject(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);

  // Diversion operations. Interrogation, deactivation and its status
  // notification: the argument SEQUENCE, procedure, basic service,
  // served-user number.
  std::int16_t DecodeInterrogationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                            std::string& strTextOut);
  std::int16_t DecodeInterrogationDiversion(OctetBuffer& strIe, Binary::TextWriter& out,
                                            std::string& strTextOut);
  std::int16_t DecodeActivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                           std::string& strBinOut,
                                                           std::string& strTextOut);
  std::int16_t DecodeActivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                           Binary::TextWriter& out,
                                                           std::string& strTextOut);
  std::int16_t DecodeDeactivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                             std::string& strBinOut,
                                                             std::string& strTextOut);
  std::int16_t DecodeDeactivationStatusNotificationDiversion(OctetBuffer& strIe,
                                                             Binary::TextWriter& out,
                                                             std::string& strTextOut);
  std::int16_t DecodeDeactivationDiversion(OctetBuffer& strIe, std::string& strBinOut,
                                           std::string& strTextOut);
  std::int16_t DecodeDeactivationDiversion(OctetBuffer& strIe, Binary::TextWriter& out,
                                           std::string& strTextOut);
  // The diversion information: the argument SEQUENCE, reason and basic
  // service (-1 when one fails), then optional fields chosen by their tags
  // until one fails, a context tag above [3] comes or the element ends (0).
  std::int16_t DecodeDiversionInformation(OctetBuffer& strIe, std::string& strBinOut,
                                          std::string& strTextOut);
  std::int16_t DecodeDiversionInformation(OctetBuffer& strIe, Binary::TextWriter& out,
                                          std::string& strTextOut);
  // Call deflection: the deflection address, then, when octets remain, the
  // presentation-allowed flag (a line, no token).
  std::int16_t DecodeCallDeflection(OctetBuffer& strIe, std::string& strBinOut,
                                    std::string& strTextOut);
  std::int16_t DecodeCallDeflection(OctetBuffer& strIe, Binary::TextWriter& out,
                                    std::string& strTextOut);

  // Presented numbers and addresses: the outer tag (key nArgument; key 227
  // for the address) and length, then the alternative that the next tag's
  // number chooses (its number kept in the field of the member's name).
  // nArgument also names the digits' keyword of an unscreened number.
  std::int16_t DecodePresentedNumberUnscreened(OctetBuffer& strIe, std::string& strBinOut,
                                               std::int16_t nArgument, std::string& strTextOut);
  std::int16_t DecodePresentedNumberUnscreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                               std::int16_t nArgument, std::string& strTextOut);
  std::int16_t DecodePresentedNumberScreened(OctetBuffer& strIe, std::string& strBinOut,
                                             std::int16_t nArgument, std::string& strTextOut);
  std::int16_t DecodePresentedNumberScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                             std::int16_t nArgument, std::string& strTextOut);
  std::int16_t DecodePresentedAddressScreened(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut);
  std::int16_t DecodePresentedAddressScreened(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut);

  // A diversion reason (key 92): tag, length, one octet. A reason the
  // vocabulary lacks is consumed, not listed, and gives -1; a known one sets
  // intDiversionReason, its line and "[divReason=hex] ".
  std::int16_t DecodeDiversionReason(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeDiversionReason(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);

  // A local operation value after its INTEGER tag: length, value octet (read
  // whatever the length says), the line and the token ",opNr=…(…) ", then
  // the operation's argument decoder. -1 when the length or the value
  // cannot be read; 0 for an operation without a decoder.
  std::int16_t DecodeOperation(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeOperation(OctetBuffer& strIe, Binary::TextWriter& out,
                               std::string& strTextOut);

  // CCBS object identifiers. An invoke's operation, after the prefix: the
  // reference point (into intObjectOperation) and the operation, listed
  // and named, then the argument on a new CCBS decoder of the module state
  // (whose result is not looked at). -1 when the reference point or the
  // operation octet is missing, else 0.
  std::int16_t DecodeObjectOperation(OctetBuffer& strIe, std::string& strBinOut,
                                     std::string& strTextOut);
  std::int16_t DecodeObjectOperation(OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);
  // The identifier's length and its four prefix octets, listed, never
  // compared (whatever the length says). -1 when one is missing.
  std::int16_t DecodeObject(OctetBuffer& strIe, std::string& strBinOut, std::string& strTextOut);
  std::int16_t DecodeObject(OctetBuffer& strIe, Binary::TextWriter& out, std::string& strTextOut);

  // The local operation value of a return result, as DecodeOperation, then
  // the result's decoder (whose result is not looked at). -1 when the length
  // or the value cannot be read, else 0.
  std::int16_t DecodeOperationReturnResult(OctetBuffer& strIe, std::string& strBinOut,
                                           std::string& strTextOut);
  std::int16_t DecodeOperationReturnResult(OctetBuffer& strIe, Binary::TextWriter& out,
                                           std::string& strTextOut);

  // Diverting-leg information 2, read in a buffer of its own cut by its
  // length (the element goes on after it): counter ("[divCnt=hex] "),
  // reason, diverting number, original called number. -1 when the head,
  // the counter or the reason fails, else 0.
  std::int16_t DecodeDivertingLegInformation2(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut);
  std::int16_t DecodeDivertingLegInformation2(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut);
  // Diverting-leg information 1: reason, subscription option, then a
  // screened number whose result is not looked at.
  std::int16_t DecodeDivertingLegInformation1(OctetBuffer& strIe, std::string& strBinOut,
                                              std::string& strTextOut);
  std::int16_t DecodeDivertingLegInformation1(OctetBuffer& strIe, Binary::TextWriter& out,
                                              std::string& strTextOut);
  // The subscription option's tag (key 106) and length only: its value
  // octet stays for the next field.
  std::int16_t DecodeSubscriptionOption(OctetBuffer& strIe, std::string& strBinOut,
                                        std::string& strTextOut);
  std::int16_t DecodeSubscriptionOption(OctetBuffer& strIe, Binary::TextWriter& out,
                                        std::string& strTextOut);

  // Q.931 elements embedded in an argument ([APPLICATION 0]): tag and length,
  // then the bearer capabilities, low-layer and high-layer compatibilities
  // among the embedded octets, each decoded by its element decoder into
  // objBC, objLLC or objHLC; other identifiers are stepped over one octet at
  // a time. 0 when every embedded octet was read; -1 when a tag or length
  // cannot be read, an element decoder gives -1 or fails.
  std::int16_t DecodeQ931Informationselement(OctetBuffer& strIe, std::string& strBinOut,
                                             std::string& strTextOut);
  std::int16_t DecodeQ931Informationselement(OctetBuffer& strIe, Binary::TextWriter& out,
                                             std::string& strTextOut);

 private:
  // Decode's profile octet and component loop.
  std::int16_t DecodeComponents(OctetBuffer& strIe, Binary::TextWriter& out,
                                std::string& strTextOut);
  // The invoke identifier, first step of every component. twoDigitHex: the
  // token shows every identifier octet in two-digit hex (invoke, reject),
  // else the last octet in plain hex (return result, return error).
  std::int16_t DecodeInvokeIdentifier(OctetBuffer& strIe, Binary::TextWriter& out,
                                      std::string& strTextOut, bool twoDigitHex);
  // The argument decoder of a local operation value (invoke) and the result
  // decoder of one (return result), called once the value is listed.
  std::int16_t DispatchOperation(int value, OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
  void DispatchOperationReturnResult(int value, OctetBuffer& strIe, Binary::TextWriter& out,
                                     std::string& strTextOut);
  // The object identifier of a global error value and its error, read after
  // the error-value tag: -1 when an octet is missing or the error is not
  // known.
  std::int16_t DecodeGlobalError(OctetBuffer& strIe, Binary::TextWriter& out,
                                 std::string& strTextOut);
};

// The calling thread's shared Facility decoder of the module state
// (glob_objFacilityIE), made on first use. Binary::ResetSharedDecoders drops
// it at the start of every frame: use the reference within one frame only.
ClsFacilityIE& FacilityToolbox();

}  // namespace orvin
