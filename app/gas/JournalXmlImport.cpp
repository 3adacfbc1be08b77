#include "JournalXmlImport.h"

#include <tinyxml2.h>

#include "marlDateTextNormalizers.h"
#include "marlXml.h"

namespace {

using Element = tinyxml2::XMLElement;

double number(const marlXml& xml, const wchar_t* name, Element* parent) {
    return xml.getChildText(name, parent).toDouble(-1);
}

// A cancelled or voided line was not sold.
bool isCancelled(const marlXml& xml, Element* line) {
    const marlString status = xml.getAttribute(L"status", line).trim();
    return status.equalsIgnoreCaseChars(L"cancel") || status.equalsIgnoreCaseChars(L"void");
}

JournalEventFields readEvent(const marlXml& xml, Element* event) {
    JournalEventFields fields;
    fields.CashierID = xml.getChildText(L"CashierID", event);
    fields.RegisterID = xml.getChildText(L"RegisterID", event);
    fields.TransactionID = xml.getChildText(L"TransactionID", event);
    fields.EventStartDate = normalizeDateText(xml.getChildText(L"EventStartDate", event));
    fields.EventStartTime = normalizeTimeText(xml.getChildText(L"EventStartTime", event));
    fields.EventEndDate = normalizeDateText(xml.getChildText(L"EventEndDate", event));
    fields.EventEndTime = normalizeTimeText(xml.getChildText(L"EventEndTime", event));
    return fields;
}

JournalItemLine readItem(const marlXml& xml, const JournalEventFields& event, Element* item) {
    JournalItemLine line;
    static_cast<JournalEventFields&>(line) = event;
    if (Element* code = xml.firstChildElement(L"ItemCode", item)) {
        line.POSCode = xml.getChildText(L"POSCode", code);
        // Controllers write the format as text, or as an empty element with a "format" attribute.
        Element* format = xml.firstChildElement(L"POSCodeFormat", code);
        line.POSCodeFormat = xml.getText(format);
        if (line.POSCodeFormat.isEmpty())
            line.POSCodeFormat = xml.getAttribute(L"format", format);
    }
    line.Description = xml.getChildText(L"Description", item);
    line.RegularSellPrice = number(xml, L"RegularSellPrice", item);
    line.ActualSalesPrice = number(xml, L"ActualSalesPrice", item);
    // Real item lines carry their quantity as "SalesQuantity".
    if (xml.firstChildElement(L"SalesQuantity", item) != nullptr)
        line.SellingUnits = number(xml, L"SalesQuantity", item);
    else
        line.SellingUnits = number(xml, L"SellingUnits", item);
    line.SalesAmount = number(xml, L"SalesAmount", item);
    line.AdjustmentAmount =
        line.ActualSalesPrice * line.SellingUnits - line.SellingUnits * line.RegularSellPrice;
    return line;
}

void readSaleEvents(const marlXml& xml, JournalDocument& document) {
    for (Element* event = xml.findElementByPath(L"JournalReport/SaleEvent", nullptr); event != nullptr;
         event = xml.nextSiblingElement(L"SaleEvent", event)) {
        const JournalEventFields fields = readEvent(xml, event);
        for (Element* line = xml.findElementByPath(L"TransactionDetailGroup/TransactionLine", event);
             line != nullptr; line = xml.nextSiblingElement(L"TransactionLine", line)) {
            if (isCancelled(xml, line))
                continue;
            if (Element* item = xml.firstChildElement(L"ItemLine", line)) {
                document.itemLines.push_back(readItem(xml, fields, item));
            } else if (Element* tax = xml.firstChildElement(L"TransactionTax", line)) {
                JournalTaxLine taxLine;
                static_cast<JournalEventFields&>(taxLine) = fields;
                taxLine.TaxLevelID = xml.getChildText(L"TaxLevelID", tax);
                taxLine.TaxableSalesAmount = number(xml, L"TaxableSalesAmount", tax);
                taxLine.TaxCollectedAmount = number(xml, L"TaxCollectedAmount", tax);
                document.taxLines.push_back(taxLine);
            } else if (Element* tender = xml.firstChildElement(L"TenderInfo", line)) {
                JournalTenderLine tenderLine;
                static_cast<JournalEventFields&>(tenderLine) = fields;
                tenderLine.TenderCode =
                    xml.getChildText(L"TenderCode", xml.firstChildElement(L"Tender", tender));
                tenderLine.TenderAmount = number(xml, L"TenderAmount", tender);
                document.tenderLines.push_back(tenderLine);
            } else if (Element* fuel = xml.firstChildElement(L"FuelLine", line)) {
                JournalFuelLine fuelLine;
                fuelLine.StartDate = fields.EventStartDate;
                fuelLine.StartTime = fields.EventStartTime;
                fuelLine.EndDate = fields.EventEndDate;
                fuelLine.EndTime = fields.EventEndTime;
                fuelLine.FuelGradeID = xml.getChildText(L"FuelGradeID", fuel);
                fuelLine.FuelPositionID = xml.getChildText(L"FuelPositionID", fuel);
                fuelLine.Volume = number(xml, L"SalesQuantity", fuel);
                fuelLine.Amount = number(xml, L"SalesAmount", fuel);
                document.fuelLines.push_back(fuelLine);
            }
        }
    }
}

// Totals sit below the position summary, directly or under one price tier each (or deeper).
void addSalesTotals(const marlXml& xml, Element* parent, double& volume, double& amount) {
    for (Element* child = xml.firstChildElement(L"", parent); child != nullptr;
         child = xml.nextSiblingElement(L"", child)) {
        if (xml.getName(child).equalsIgnoreCaseChars(L"FGMSalesTotals") ||
            xml.getName(child).endsWith(L":FGMSalesTotals", false)) {
            volume += number(xml, L"FuelGradeSalesVolume", child);
            amount += number(xml, L"FuelGradeSalesAmount", child);
        } else {
            addSalesTotals(xml, child, volume, amount);
        }
    }
}

void readFuelGradeMovement(const marlXml& xml, JournalDocument& document) {
    Element* header = xml.findElementByPath(L"FuelGradeMovement/MovementHeader", nullptr);
    const marlString beginDate = normalizeDateText(xml.getChildText(L"BeginDate", header));
    const marlString beginTime = normalizeTimeText(xml.getChildText(L"BeginTime", header));
    const marlString endDate = normalizeDateText(xml.getChildText(L"EndDate", header));
    const marlString endTime = normalizeTimeText(xml.getChildText(L"EndTime", header));
    for (Element* detail = xml.findElementByPath(L"FuelGradeMovement/FGMDetail", nullptr); detail != nullptr;
         detail = xml.nextSiblingElement(L"FGMDetail", detail)) {
        const marlString grade = xml.getChildText(L"FuelGradeID", detail);
        for (Element* summary = xml.firstChildElement(L"FGMPositionSummary", detail); summary != nullptr;
             summary = xml.nextSiblingElement(L"FGMPositionSummary", summary)) {
            JournalFuelLine line;
            line.StartDate = beginDate;
            line.StartTime = beginTime;
            line.EndDate = endDate;
            line.EndTime = endTime;
            line.FuelGradeID = grade;
            line.FuelPositionID = xml.getChildText(L"FuelPositionID", summary);
            addSalesTotals(xml, summary, line.Volume, line.Amount);
            line.isMovement = 1;
            document.fuelLines.push_back(line);
        }
    }
}

} // namespace

void readJournalDocument(const marlXml& xml, JournalDocument& document) {
    document.clear();
    readSaleEvents(xml, document);
    readFuelGradeMovement(xml, document);
}

bool importJournalXml(const marlString& path, JournalDocument& document) {
    document.clear();
    marlXml xml;
    if (!xml.loadFile(path))
        return false;
    readJournalDocument(xml, document);
    return true;
}

bool importJournalXmlBytes(const char* data, size_t size, JournalDocument& document) {
    document.clear();
    marlXml xml;
    if (!xml.loadBytes(data, size))
        return false;
    readJournalDocument(xml, document);
    return true;
}
