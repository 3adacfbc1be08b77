/*
 * Turns one XML journal into the item, tax, tender and fuel lines of a JournalDocument.
 * readJournalFile loads the file, and readLoaded checks the load, the root element and the
 * presence of a transaction before readJournalDocument fills anything. Sales and fuel grade
 * movements are read by separate functions, yet both add to fuelLines, where isMovement tells them
 * apart. A refused file leaves the document empty, and its JournalFileOutcome carries what reason
 * needs to word the refusal.
 */
#include "JournalXmlImport.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>
#include <utility>

#include "marlDateTextNormalizers.h"
#include "marlXml.h"

namespace {

using Element = tinyxml2::XMLElement;

// A journal of a day holds some ten thousand lines: the reader takes names and texts as the
// document holds them and fills each line's fields in place.

// As marlString::toDouble reads the text; plain ASCII (every number a controller writes) is read
// without making a wide copy first.
double number(const marlXml& xml, const char* name, Element* parent) {
    // A missing or empty element counts as 0, so callers cannot tell it from a written zero.
    const char* text = xml.getChildTextUtf8(name, parent);
    if (text == nullptr || *text == '\0')
        return 0.0;
    for (const char* c = text; *c != '\0'; ++c) {
        // One byte outside ASCII sends the whole text through the wide conversion.
        if (static_cast<unsigned char>(*c) >= 0x80)
            return marlString::fromUtf8(text).toDouble(-1);
    }
    // Made once and kept for the life of the process. With it the decimal separator is a point
    // whatever locale the program runs in.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // Reading stops at the first character that does not belong to the number: "12.50 x" gives
    // 12.5, and text without a leading number gives 0.
    return strtod_l(text, nullptr, classic);
}

// The attribute without its surrounding spaces, compared ignoring the case of ASCII letters.
bool attributeIs(const char* value, std::string_view wanted) {
    if (value == nullptr)
        return false;
    // A view on the document's own text; trimming moves its ends and copies nothing.
    std::string_view text(value);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Equal lengths also keep wanted[i] within bounds in the loop below.
    if (text.size() != wanted.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the document's side is lowered, so wanted must be given in lower case.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != wanted[i])
            return false;
    }
    return true;
}

// A cancelled or voided line was not sold.
bool isCancelled(const marlXml& xml, Element* line) {
    // A line without the attribute counts as sold. " Cancel " matches, while "cancelled" does not,
    // as the whole value is compared.
    const char* status = xml.getAttributeUtf8("status", line);
    return attributeIs(status, "cancel") || attributeIs(status, "void");
}

// Dates and times pass through scratch to be normalized; each is used up before the next read
// overwrites it. The caller keeps one scratch for all events to spare allocations.
void readEvent(const marlXml& xml, Element* event, JournalEventFields& fields, marlString& scratch) {
    xml.readChildText("CashierID", event, fields.CashierID);
    xml.readChildText("RegisterID", event, fields.RegisterID);
    xml.readChildText("TransactionID", event, fields.TransactionID);
    xml.readChildText("EventStartDate", event, scratch);
    fields.EventStartDate = normalizeDateText(scratch);
    xml.readChildText("EventStartTime", event, scratch);
    fields.EventStartTime = normalizeTimeText(scratch);
    xml.readChildText("EventEndDate", event, scratch);
    fields.EventEndDate = normalizeDateText(scratch);
    xml.readChildText("EventEndTime", event, scratch);
    fields.EventEndTime = normalizeTimeText(scratch);
}

// An item without ItemCode keeps its code fields as they were created, and the prices are still
// read. For the quantity the presence of SalesQuantity decides, not its value: an empty one gives
// 0 and SellingUnits is not consulted.
void readItem(const marlXml& xml, Element* item, JournalItemLine& line) {
    if (Element* code = xml.firstChildElement("ItemCode", item)) {
        xml.readChildText("POSCode", code, line.POSCode);
        // Controllers write the format as text, or as an empty element with a "format" attribute.
        Element* format = xml.firstChildElement("POSCodeFormat", code);
        const char* text = xml.getTextUtf8(format);
        if (text == nullptr || *text == '\0')
            text = xml.getAttributeUtf8("format", format);
        // With neither text nor attribute the pointer is null, which strlen must not be given; the
        // length is then 0.
        line.POSCodeFormat.assignUtf8(text, text != nullptr ? std::strlen(text) : 0);
    }
    xml.readChildText("Description", item, line.Description);
    line.RegularSellPrice = number(xml, "RegularSellPrice", item);
    line.ActualSalesPrice = number(xml, "ActualSalesPrice", item);
    // Real item lines carry their quantity as "SalesQuantity".
    if (xml.firstChildElement("SalesQuantity", item) != nullptr)
        line.SellingUnits = number(xml, "SalesQuantity", item);
    else
        line.SellingUnits = number(xml, "SellingUnits", item);
    line.SalesAmount = number(xml, "SalesAmount", item);
    // What the price change made of the line, so it has to follow the prices and the quantity.
    // Regular 2.00, actual 1.50 and 3 units give 4.50 - 6.00 = -1.50.
    line.AdjustmentAmount =
        line.ActualSalesPrice * line.SellingUnits - line.SellingUnits * line.RegularSellPrice;
}

void readSaleEvents(const marlXml& xml, JournalDocument& document) {
    JournalEventFields fields;
    marlString scratch;
    for (Element* event = xml.findElementByPath("JournalReport/SaleEvent", nullptr); event != nullptr;
         event = xml.nextSiblingElement("SaleEvent", event)) {
        // Read once per event and then copied into its lines, so each line can be stored without
        // the event.
        readEvent(xml, event, fields, scratch);
        for (Element* line = xml.findElementByPath("TransactionDetailGroup/TransactionLine", event);
             line != nullptr; line = xml.nextSiblingElement("TransactionLine", line)) {
            // Skipped before any line is added, so a cancelled line leaves no trace in the
            // document.
            if (isCancelled(xml, line))
                continue;
            // The first kind found decides and the others are not looked for; a line of none of
            // the four kinds adds nothing.
            if (Element* item = xml.firstChildElement("ItemLine", line)) {
                JournalItemLine& itemLine = document.itemLines.emplace_back();
                // The cast limits the assignment to the event part, leaving the item's own fields
                // for readItem.
                static_cast<JournalEventFields&>(itemLine) = fields;
                readItem(xml, item, itemLine);
            } else if (Element* tax = xml.firstChildElement("TransactionTax", line)) {
                JournalTaxLine& taxLine = document.taxLines.emplace_back();
                static_cast<JournalEventFields&>(taxLine) = fields;
                xml.readChildText("TaxLevelID", tax, taxLine.TaxLevelID);
                taxLine.TaxableSalesAmount = number(xml, "TaxableSalesAmount", tax);
                taxLine.TaxCollectedAmount = number(xml, "TaxCollectedAmount", tax);
            } else if (Element* tender = xml.firstChildElement("TenderInfo", line)) {
                JournalTenderLine& tenderLine = document.tenderLines.emplace_back();
                static_cast<JournalEventFields&>(tenderLine) = fields;
                // The code sits one level deeper, inside Tender, while the amount is a direct
                // child of TenderInfo.
                xml.readChildText("TenderCode", xml.firstChildElement("Tender", tender),
                                  tenderLine.TenderCode);
                tenderLine.TenderAmount = number(xml, "TenderAmount", tender);
            } else if (Element* fuel = xml.firstChildElement("FuelLine", line)) {
                JournalFuelLine& fuelLine = document.fuelLines.emplace_back();
                // Fuel lines take over the event's dates and times only; cashier, register and
                // transaction are not carried along.
                fuelLine.StartDate = fields.EventStartDate;
                fuelLine.StartTime = fields.EventStartTime;
                fuelLine.EndDate = fields.EventEndDate;
                fuelLine.EndTime = fields.EventEndTime;
                xml.readChildText("FuelGradeID", fuel, fuelLine.FuelGradeID);
                xml.readChildText("FuelPositionID", fuel, fuelLine.FuelPositionID);
                fuelLine.Volume = number(xml, "SalesQuantity", fuel);
                fuelLine.Amount = number(xml, "SalesAmount", fuel);
            }
        }
    }
}

// Totals sit below the position summary, directly or under one price tier each (or deeper).
void addSalesTotals(const marlXml& xml, Element* parent, double& volume, double& amount) {
    // Adds to volume and amount without resetting them, so the caller must start both at zero. The
    // empty name asks for children of any name, as the elements between are not fixed.
    for (Element* child = xml.firstChildElement(L"", parent); child != nullptr;
         child = xml.nextSiblingElement(L"", child)) {
        // Accepts the name with or without a namespace prefix, in any case.
        if (xml.getName(child).equalsIgnoreCaseChars(L"FGMSalesTotals") ||
            xml.getName(child).endsWith(L":FGMSalesTotals", false)) {
            // A totals element is not searched further, so nothing inside it is counted twice. Two
            // tiers with volumes 10.5 and 4.5 give 15.
            volume += number(xml, "FuelGradeSalesVolume", child);
            amount += number(xml, "FuelGradeSalesAmount", child);
        } else {
            addSalesTotals(xml, child, volume, amount);
        }
    }
}

void readFuelGradeMovement(const marlXml& xml, JournalDocument& document) {
    // One header dates the whole report: its four normalized values go into every movement line.
    Element* header = xml.findElementByPath(L"FuelGradeMovement/MovementHeader", nullptr);
    const marlString beginDate = normalizeDateText(xml.getChildText(L"BeginDate", header));
    const marlString beginTime = normalizeTimeText(xml.getChildText(L"BeginTime", header));
    const marlString endDate = normalizeDateText(xml.getChildText(L"EndDate", header));
    const marlString endTime = normalizeTimeText(xml.getChildText(L"EndTime", header));
    for (Element* detail = xml.findElementByPath(L"FuelGradeMovement/FGMDetail", nullptr); detail != nullptr;
         detail = xml.nextSiblingElement(L"FGMDetail", detail)) {
        const marlString grade = xml.getChildText(L"FuelGradeID", detail);
        // One fuel line per position summary: a grade sold at two positions gives two lines with
        // the same grade id.
        for (Element* summary = xml.firstChildElement(L"FGMPositionSummary", detail); summary != nullptr;
             summary = xml.nextSiblingElement(L"FGMPositionSummary", summary)) {
            // Created anew for each summary, so the sums of one position do not run into the next.
            JournalFuelLine line;
            line.StartDate = beginDate;
            line.StartTime = beginTime;
            line.EndDate = endDate;
            line.EndTime = endTime;
            line.FuelGradeID = grade;
            line.FuelPositionID = xml.getChildText(L"FuelPositionID", summary);
            addSalesTotals(xml, summary, line.Volume, line.Amount);
            // Marks a reported total rather than a single sale; the polling pass leaves such lines
            // out of its unmapped grades.
            line.isMovement = 1;
            document.fuelLines.push_back(std::move(line));
        }
    }
}

} // namespace

void readJournalDocument(const marlXml& xml, JournalDocument& document) {
    // Cleared here as well as in readJournalFile, because this function can be called with an XML
    // document that is already loaded.
    document.clear();
    // Sales come first, so in fuelLines they stand before the movement lines.
    readSaleEvents(xml, document);
    readFuelGradeMovement(xml, document);
}

// Worded to follow "went to Error: " in the log. A file that was read has no reason and gives an
// empty string.
marlString JournalFileOutcome::reason() const {
    switch (result) {
    case JournalFileResult::Read:
        break;
    case JournalFileResult::CannotOpen:
        return L"it cannot be read";
    case JournalFileResult::TooLarge:
        return L"too large (" + marlString::fromInt64(static_cast<int64_t>(size)) + L" bytes, more than " +
               marlString::fromInt64(static_cast<int64_t>(marlXml::kMaxFileBytes)) + L")";
    case JournalFileResult::NotXml:
        return L"not a readable XML journal";
    case JournalFileResult::NotAJournal:
        return L"not a journal (its root element is " + rootName + L")";
    case JournalFileResult::NoTransaction:
        return L"the journal holds no transaction";
    }
    return marlString();
}

namespace {

bool isJournalRoot(const marlString& name) {
    // Drops a namespace prefix: in "n:NAXML-POSJournal" the colon is at 1, so the 16 characters
    // from 2 on are compared.
    const int colon = name.indexOf(L":", 0, true);
    const marlString local = colon >= 0 ? name.mid(colon + 1, name.length() - colon - 1) : name;
    return local.equalsIgnoreCaseChars(L"NAXML-POSJournal") ||
           local.equalsIgnoreCaseChars(L"NAXML-MovementReport");
}

JournalFileOutcome readLoaded(const marlXml& xml, bool loaded, JournalDocument& document) {
    JournalFileOutcome outcome;
    // Set before the load is judged, because the TooLarge reason quotes the size.
    outcome.size = xml.lastSize();
    if (!loaded) {
        switch (xml.lastFailure()) {
        case marlXml::Failure::CannotOpen:
            outcome.result = JournalFileResult::CannotOpen;
            break;
        case marlXml::Failure::TooLarge:
            outcome.result = JournalFileResult::TooLarge;
            break;
        // Any other load failure counts as NotXml, which the polling pass may treat as a file not
        // yet written to its end.
        default:
            outcome.result = JournalFileResult::NotXml;
            break;
        }
        return outcome;
    }
    Element* root = xml.firstChildElement("", nullptr);
    outcome.rootName = xml.getName(root);
    // Checked before the content, so that a foreign XML file is refused by its root name and not
    // as a journal without transactions.
    if (!isJournalRoot(outcome.rootName)) {
        outcome.result = JournalFileResult::NotAJournal;
        return outcome;
    }
    // Either kind is enough. Only the elements' presence is tested, so a journal whose lines were
    // all cancelled still counts as read, with no lines to store.
    if (xml.findElementByPath("JournalReport/SaleEvent", nullptr) == nullptr &&
        xml.findElementByPath("FuelGradeMovement/FGMDetail", nullptr) == nullptr) {
        outcome.result = JournalFileResult::NoTransaction;
        return outcome;
    }
    readJournalDocument(xml, document);
    // No result is assigned on this path; the value a new JournalFileOutcome starts with stands
    // for success.
    return outcome;
}

} // namespace

JournalFileOutcome readJournalFile(const marlString& path, JournalDocument& document) {
    // Cleared before loading, since the caller may reuse the document: after a failed read it must
    // not still hold the lines of the previous file.
    document.clear();
    marlXml xml;
    const bool loaded = xml.loadFile(path);
    return readLoaded(xml, loaded, document);
}

// For callers that need only success or failure; the reason for a refusal is dropped.
bool importJournalXml(const marlString& path, JournalDocument& document) {
    return readJournalFile(path, document).isRead();
}
