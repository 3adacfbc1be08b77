// The purchase order and the customer quote as self-contained HTML pages, for printing through
// the browser or sending by e-mail. Every value taken from a record is HTML-escaped.
#pragma once

#include "marlString.h"

class PurchaseOrderHeaderRecord;
class QuoteHeaderRecord;

// Empty when the order has no lines.
marlString buildPurchaseOrderHtml(const PurchaseOrderHeaderRecord& order);
// Empty when the quote has no lines.
marlString buildQuoteHtml(const QuoteHeaderRecord& quote);
// The stored quantity without trailing zeros: "2.5", "3".
marlString formatDocumentQuantity(double quantity);
// The callers write the page with a byte-order mark, so that a browser reads it as UTF-8.
std::string documentPageBytes(const marlString& html);
