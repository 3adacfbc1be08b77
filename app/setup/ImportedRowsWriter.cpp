/*
 * Turns the rows of the import preview into stored records inside one database transaction.
 * Binding tables tie target names to record fields; they are matched with the mapped targets once,
 * and readFields then fills a new record from each row through those matches. The Writer completes
 * the record, for instance by replacing a category name with its key, and saves it. A refused row
 * is noted with its line and skipped, while a database failure ends the import and undoes the rows
 * already written. The order is fixed: open the transaction, begin the bulk insert where the table
 * has a search, write the rows, end the bulk insert, commit.
 */
#include "ImportedRowsWriter.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>

#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DepartmentRecord.h"
#include "EmployeeRecord.h"
#include "IDatabase.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SupplierRecord.h"
#include "marlDatabase.h"
#include "marlDateTextNormalizers.h"
#include "marlDates.h"
#include "marlGrid.h"
#include "marlLog.h"
#include "marlNumberText.h"
#include "marlStringCipher.h"

namespace {

// Decides how a cell is converted and which member pointer of the binding is used. Date and
// Concealed values are stored as text, so they share the text pointer.
enum class Kind { Text, Number, Integer, Flag, Date, Concealed };

// Just the pointer that suits the kind is set and the others stay null. readFields follows the
// pointer without testing it, so bindings are best made with the helpers below, which keep the two
// in step.
template <class R> struct Binding {
    const wchar_t* name;
    Kind kind;
    marlString R::*text = nullptr;
    double R::*number = nullptr;
    int R::*integer = nullptr;
    bool R::*flag = nullptr;
    const wchar_t* label = nullptr; // a number's name in its refusal
    bool negativeAllowed = false;
    bool count = false; // a whole number kept in a decimal field
};

// The kind can be changed to Date or Concealed, since those fields are marlString as well.
template <class R>
constexpr Binding<R> text(const wchar_t* name, marlString R::*field, Kind kind = Kind::Text) {
    return {name, kind, field, nullptr, nullptr, nullptr};
}
// Negative values are refused unless asked for; of the bindings below, only the customer's initial
// balance asks, as an account may start on either side of zero.
template <class R>
constexpr Binding<R> number(const wchar_t* name, double R::*field, const wchar_t* label,
                            bool negativeAllowed = false) {
    return {name, Kind::Number, nullptr, field, nullptr, nullptr, label, negativeAllowed};
}
// A count of items held as a decimal, such as an inventory level: no fraction is taken.
template <class R> constexpr Binding<R> count(const wchar_t* name, double R::*field, const wchar_t* label) {
    return {name, Kind::Number, nullptr, field, nullptr, nullptr, label, false, true};
}
template <class R> constexpr Binding<R> whole(const wchar_t* name, int R::*field, const wchar_t* label) {
    return {name, Kind::Integer, nullptr, nullptr, field, nullptr, label};
}
// Needs no label, because a flag cell is never refused: text that does not mean true is read as
// false.
template <class R> constexpr Binding<R> flag(const wchar_t* name, bool R::*field) {
    return {name, Kind::Flag, nullptr, nullptr, nullptr, field};
}

using C = CustomerRecord;
// Fields absent from this table cannot be filled from a file. Balance and OpeningBalanceDate are
// among them, as the Writer derives both from the opening balance.
const Binding<C> kCustomerFields[] = {
    text(L"Name", &C::Name),
    text(L"FirstName", &C::FirstName),
    text(L"LastName", &C::LastName),
    text(L"MiddleName", &C::MiddleName),
    text(L"AddressLine1", &C::AddressLine1),
    text(L"AddressLine2", &C::AddressLine2),
    text(L"ShipToAddressLine1", &C::ShipToAddressLine1),
    text(L"ShipToAddressLine2", &C::ShipToAddressLine2),
    text(L"Telephone", &C::Telephone),
    text(L"MobilePhone", &C::MobilePhone),
    text(L"SMSNumber", &C::SMSNumber),
    text(L"Email", &C::Email),
    text(L"Website", &C::Website),
    text(L"MarketingMethod", &C::MarketingMethod),
    text(L"Note", &C::Note),
    text(L"CreditCardNumber", &C::CreditCardNumber, Kind::Concealed),
    text(L"CreditCardType", &C::CreditCardType),
    text(L"CreditCardExpiration", &C::CreditCardExpiration, Kind::Concealed),
    text(L"CreditCardOwnerName", &C::CreditCardOwnerName),
    text(L"DateOfBirth", &C::DateOfBirth, Kind::Date),
    text(L"AnniversaryDate", &C::AnniversaryDate, Kind::Date),
    text(L"EstablishedDate", &C::EstablishedDate, Kind::Date),
    number(L"InitialBalance", &C::OpeningBalance, L"Initial balance", true),
    number(L"CreditLimit", &C::CreditLimit, L"Credit limit"),
    flag(L"IncludeInMarketing", &C::IncludeInMarketing),
};

using E = EmployeeRecord;
// DepartmentID first receives the raw cell text, which resolveDepartment then replaces with a key.
// Gender is likewise reduced to one letter after reading.
const Binding<E> kEmployeeFields[] = {
    text(L"FirstName", &E::FirstName),
    text(L"LastName", &E::LastName),
    text(L"MiddleName", &E::MiddleName),
    text(L"AddressLine1", &E::AddressLine1),
    text(L"AddressLine2", &E::AddressLine2),
    text(L"Telephone", &E::Telephone),
    text(L"MobilePhone", &E::MobilePhone),
    text(L"Email", &E::Email),
    text(L"Website", &E::Website),
    text(L"ManagerID", &E::ManagerID),
    text(L"DepartmentID", &E::DepartmentID),
    text(L"UserName", &E::UserName),
    text(L"TaxID", &E::TaxID),
    text(L"SalaryBasis", &E::SalaryBasis),
    text(L"Gender", &E::Gender),
    text(L"DateOfBirth", &E::DateOfBirth, Kind::Date),
    text(L"AnniversaryDate", &E::AnniversaryDate, Kind::Date),
    text(L"HireDate", &E::HireDate, Kind::Date),
    text(L"TerminationDate", &E::TerminationDate, Kind::Date),
    number(L"Salary", &E::Salary, L"Salary"),
    number(L"CommissionRate", &E::CommissionRate, L"Commission rate"),
    flag(L"IsAdministrator", &E::IsAdministrator),
    flag(L"IsServiceStaff", &E::IsServiceStaff),
};

using S = SupplierRecord;
const Binding<S> kSupplierFields[] = {
    text(L"Name", &S::Name),
    text(L"ContactName", &S::ContactName),
    text(L"AddressLine1", &S::AddressLine1),
    text(L"AddressLine2", &S::AddressLine2),
    text(L"ContactTelephone", &S::ContactTelephone),
    text(L"ContactEmail", &S::ContactEmail),
    text(L"Website", &S::Website),
    text(L"AccountNumber", &S::AccountNumber),
    text(L"PaymentTerm", &S::PaymentTerm),
};

using P = ProductRecord;
// InitialInventory uses number(), so a quantity of 2.5 can be read, while the three stock levels
// use count() and take whole numbers only. It is not the final step for the quantity either: the
// Writer also records it as a stock receipt.
const Binding<P> kProductFields[] = {
    text(L"ImportedProductID", &P::ImportedProductID),
    text(L"Sku", &P::Sku),
    text(L"ManufacturerSku", &P::ManufacturerSku),
    text(L"Name", &P::Name),
    text(L"Make", &P::Make),
    text(L"Style", &P::Style),
    text(L"Weight", &P::Weight),
    text(L"Size", &P::Size),
    text(L"Color", &P::Color),
    text(L"ReleaseDate", &P::ReleaseDate),
    text(L"RentalDurationPeriod", &P::RentalDurationPeriod),
    text(L"CategoryID", &P::CategoryID),
    text(L"DepartmentID", &P::DepartmentID),
    number(L"Price", &P::Price, L"Price"),
    number(L"WholesalePrice", &P::WholesalePrice, L"Wholesale price"),
    number(L"ReturnPrice", &P::ReturnPrice, L"Return price"),
    number(L"ProductCost", &P::ProductCost, L"Product cost"),
    number(L"CommissionRate", &P::CommissionRate, L"Commission rate"),
    number(L"InitialInventory", &P::InitialInventory, L"Quantity"),
    count(L"MinimumInventory", &P::MinimumInventory, L"Minimum inventory"),
    count(L"MaximumIventory", &P::MaximumInventory, L"Maximum inventory"),
    count(L"ReorderLevel", &P::ReorderLevel, L"Reorder level"),
    number(L"VATAmount", &P::VATAmount, L"VAT amount"),
    whole(L"RentalDurationLength", &P::RentalDurationLength, L"Rental duration length"),
    flag(L"IsSerialized", &P::IsSerialized),
    flag(L"IsServiceProduct", &P::IsServiceProduct),
    flag(L"IsRentalProduct", &P::IsRentalProduct),
    flag(L"IsCombo", &P::IsCombo),
    flag(L"IsTaxExempt", &P::IsTaxExempt),
    flag(L"VATIncluded", &P::VATIncluded),
    flag(L"IsConsignment", &P::IsConsignment),
};

// The product id names the owning product; it is not a field of the part.
struct PartRow {
    ProductPartRecord part;
    marlString importedProductId;
};
// Member pointers belong to one class, so a part needs two tables: this one for PartRow itself and
// the next for the ProductPartRecord inside it. Both are applied to the same preview row.
const Binding<PartRow> kPartFields[] = {
    text(L"ProductID", &PartRow::importedProductId),
};
using PP = ProductPartRecord;
const Binding<PP> kPartOwnFields[] = {
    text(L"SerialNumber", &PP::SerialNumber),
    text(L"RentalStartDateTime", &PP::RentalStartDateTime),
    text(L"RentalLastReturnDateTime", &PP::RentalLastReturnDateTime),
    text(L"RentedByCustomerID", &PP::RentedByCustomerID),
    flag(L"IsInStock", &PP::IsInStock),
    flag(L"IsConsignment", &PP::IsConsignment),
};

// Source columns count from 1, so the initial -1 means unmapped. With 5 file columns, 5 is read,
// while 6 or -1 is read only if the target has a default value.
bool isReadTarget(const ImportTargetColumn& target, int sourceColumnCount) {
    return (target.sourceColumn >= 1 && target.sourceColumn <= sourceColumnCount) ||
           !target.defaultValue.isEmpty();
}

// Each target paired with the field its name selects, in list order; worked out once per import.
template <class R> struct FieldMatch {
    // Neither pointer owns anything: one leads into the caller's targets, the other into a
    // constant table. The targets must stay in place while matches are in use.
    const ImportTargetColumn* target = nullptr;
    const Binding<R>* binding = nullptr;
};

// A target whose name is not in the table simply gives no match. The Writer relies on this,
// running the same targets against the tables of all types although only those of the current type
// are used.
template <class R, size_t N>
std::vector<FieldMatch<R>> matchFields(const Binding<R> (&bindings)[N],
                                       const std::vector<const ImportTargetColumn*>& targets) {
    std::vector<FieldMatch<R>> matches;
    for (const ImportTargetColumn* target : targets)
        for (const Binding<R>& binding : bindings)
            if (target->name.equalsIgnoreCaseChars(binding.name))
                matches.push_back({target, &binding});
    return matches;
}

// The row's cells read into the fields their targets select. False at the first number that
// cannot be read, with the reader's refusal in message.
template <class R>
bool readFields(R& record, const std::vector<FieldMatch<R>>& matches, marlGrid& preview, int64_t row,
                marlString& message) {
    marlString cell;
    // Fields without a match keep the value the record was constructed with. When a number is
    // refused the loop stops midway, so the record is only partly filled and must not be saved.
    for (const FieldMatch<R>& match : matches) {
        const Binding<R>& binding = *match.binding;
        // Cells are fetched by column name rather than position, so the preview's columns have to
        // carry the target names.
        preview.getValueByColumnName(row, match.target->name, cell);
        switch (binding.kind) {
        case Kind::Text:
            record.*binding.text = cell;
            break;
        case Kind::Concealed:
            // The preview holds the cipher form; the record keeps the plain text and stores its own.
            record.*binding.text = decryptText(cell);
            break;
        case Kind::Date:
            record.*binding.text = normalizeDateText(cell);
            break;
        case Kind::Number:
        case Kind::Integer: {
            // An empty number cell counts as zero, not as a refusal. The whole-number rule applies
            // to integer fields and also to decimals bound with count().
            const NumberField field{.name = binding.label,
                                    .negativeAllowed = binding.negativeAllowed,
                                    .emptyIsZero = true,
                                    .whole = binding.kind == Kind::Integer || binding.count};
            double value = 0.0;
            if (!readNumberField(field, cell, value, message))
                return false;
            if (binding.kind == Kind::Number) {
                // Leaves the switch here, because a Number binding has no integer pointer to
                // follow below.
                record.*binding.number = value;
                break;
            }
            // A whole number was read within the 32 bits of its column.
            record.*binding.integer = static_cast<int>(value);
            break;
        }
        case Kind::Flag:
            cell.trim();
            // Only Y and TRUE, in any letter case, set the flag: "y" gives true, while "1", "Yes"
            // or an empty cell gives false.
            record.*binding.flag = cell.equalsIgnoreCaseChars(L"Y") || cell.equalsIgnoreCaseChars(L"TRUE");
            break;
        }
    }
    return true;
}

// Only the first letter decides: "male" gives M, "F" gives F, and any other beginning or an empty
// text gives an empty gender.
marlString reducedGender(const marlString& gender) {
    marlString first = gender.left(1);
    if (first.equalsIgnoreCaseChars(L"M"))
        return L"M";
    if (first.equalsIgnoreCaseChars(L"F"))
        return L"F";
    return marlString();
}

// Makes a SKU from a product name: "Oak Chair #2" becomes "OakChair2". Which characters count as
// letters depends on the C locale in force.
marlString lettersAndDigits(const marlString& text) {
    marlString kept;
    for (wchar_t c : text.str())
        if (std::iswalnum(static_cast<wint_t>(c)))
            kept += c;
    return kept;
}

// The difference matters to the import loop: Refused skips one row and goes on, Failed ends the
// import and undoes it.
enum class RowResult { Saved, Refused, Failed };

// A category or department named in a cell by its key or by its name (letter case ignored). The
// answers of one import are kept: a file names the same few again and again.
class ReferenceLookup {
public:
    // The key, or empty when the cell names none.
    template <class Find> marlString keyOf(const marlString& cell, Find find) {
        // The cell's exact text is the cache key, so "Paint" and "PAINT" are each looked up once
        // even though both may lead to the same record.
        const auto known = m_keys.find(cell.str());
        if (known != m_keys.end())
            return known->second;
        const marlString key = find(cell);
        // An empty answer is kept too, so an unknown name repeated on many rows is searched for
        // once. The answers stay valid through the import because the Writer itself saves no
        // categories or departments.
        m_keys.emplace(cell.str(), key);
        return key;
    }

private:
    std::map<std::wstring, marlString> m_keys;
};

// The key is tried before the name, and a name counts only among categories of type STOCK.
marlString categoryKey(const marlString& cell) {
    CategoryRecord category;
    if (category.loadByUid(cell) || category.loadByNameAndType(cell, L"STOCK"))
        return category.marluid;
    return marlString();
}

// Tries the key first as well, but departments have no type to narrow the search by name.
marlString departmentKey(const marlString& cell) {
    DepartmentRecord department;
    if (department.loadByUid(cell) || department.loadByName(cell))
        return department.marluid;
    return marlString();
}

// Serves one import: it keeps the field matches, the date and the looked-up keys from row to row.
// It refers to the preview and targets without copying them, so both must outlive it.
class Writer {
public:
    Writer(const std::vector<const ImportTargetColumn*>& targets, marlGrid& preview, IDatabase* database)
        : m_preview(preview), m_database(dynamic_cast<marlDatabase*>(database)),
          m_customerFields(matchFields(kCustomerFields, targets)),
          m_employeeFields(matchFields(kEmployeeFields, targets)),
          m_supplierFields(matchFields(kSupplierFields, targets)),
          m_productFields(matchFields(kProductFields, targets)),
          m_partFields(matchFields(kPartFields, targets)),
          m_partOwnFields(matchFields(kPartOwnFields, targets)),
          m_departmentMapped(
              std::any_of(targets.begin(), targets.end(), [](const ImportTargetColumn* target) {
                  // The list contains just the targets that are read, so this is true when the
                  // department comes from a file column or from a default value.
                  return target->name.equalsIgnoreCaseChars(L"DepartmentID");
              })) {
        // The cast gives null for a database of another class; the location then stays empty.
        if (m_database)
            m_locationId = m_database->getLocationId();
        getTodayDate(m_today);
    }

    // Reads, completes and saves one row, and gives the reason in message when it is not saved.
    // Product parts are the final case with no test of their own, so the caller must have checked
    // the type already.
    RowResult row(const marlString& type, int64_t row, marlString& message) {
        if (type.equalsIgnoreCaseChars(L"CUSTOMERS")) {
            CustomerRecord customer;
            if (!readFields(customer, m_customerFields, m_preview, row, message))
                return RowResult::Refused;
            // The balance brought in is the account's first entry, and the stored balance starts there.
            customer.OpeningBalance = roundToDecimals(customer.OpeningBalance, 2);
            customer.Balance = customer.OpeningBalance;
            // Tested after rounding: an amount such as 0.004 has become 0 by now and gets no
            // opening date.
            if (customer.OpeningBalance != 0.0)
                customer.OpeningBalanceDate = m_today;
            return save(customer, message);
        }
        if (type.equalsIgnoreCaseChars(L"EMPLOYEES")) {
            // The empty second argument leaves an employee without a department as empty, whereas
            // a product can receive "--".
            EmployeeRecord employee;
            if (!readFields(employee, m_employeeFields, m_preview, row, message) ||
                !resolveDepartment(employee.DepartmentID, marlString(), message))
                return RowResult::Refused;
            employee.Gender = reducedGender(employee.Gender);
            // An import never grants administration nor sets a password; staff work where it runs.
            employee.IsAdministrator = 0;
            employee.Password = marlString();
            employee.LocationNumber = m_locationId;
            return save(employee, message);
        }
        if (type.equalsIgnoreCaseChars(L"SUPPLIERS")) {
            SupplierRecord supplier;
            if (!readFields(supplier, m_supplierFields, m_preview, row, message))
                return RowResult::Refused;
            return save(supplier, message);
        }
        if (type.equalsIgnoreCaseChars(L"PRODUCTS")) {
            // The order matters: completeProduct works on the cells that readFields has just
            // placed in the product.
            ProductRecord product;
            if (!readFields(product, m_productFields, m_preview, row, message) ||
                !completeProduct(product, message))
                return RowResult::Refused;
            const RowResult saved = save(product, message);
            // A zero quantity needs no receipt, so the product alone completes the row.
            if (saved != RowResult::Saved || product.InitialInventory == 0.0)
                return saved;
            // The quantity brought in is stock received on the day of the import: a movement that
            // the stock rebuild counts, which moves the stored count by itself.
            ProductInventoryRecord receipt;
            // The receipt refers to the product by its key, which is why the product is saved
            // first.
            receipt.ProductID = product.marluid;
            receipt.ShipmentDate = m_today;
            receipt.Cost = product.ProductCost;
            receipt.Quantity = product.InitialInventory;
            // Even a refused receipt counts as Failed, because its product is already written.
            // Reported as Refused, the row would be skipped and the commit would keep a product
            // without its quantity.
            return save(receipt, message) == RowResult::Saved ? RowResult::Saved : RowResult::Failed;
        }
        PartRow part;
        // Two passes over the same row: the first fetches the product id, the second the part's
        // own fields.
        if (!readFields(part, m_partFields, m_preview, row, message) ||
            !readFields(part.part, m_partOwnFields, m_preview, row, message))
            return RowResult::Refused;
        ProductRecord owner;
        // The empty id is ruled out before the search, so a part without one is not matched with a
        // product that has no imported id.
        if (part.importedProductId.isEmpty() || !owner.loadByImportedProductId(part.importedProductId)) {
            message = L"No product with this product id";
            return RowResult::Refused;
        }
        part.part.ProductID = owner.marluid;
        return save(part.part, message);
    }

private:
    // A mapped but empty department is "--"; any other text must name one. An empty category
    // stays empty, for the product's own refusal: no category has a made-up key.
    bool completeProduct(ProductRecord& product, marlString& message) {
        // Replaces the texts in both fields with keys. Without a mapped department column the
        // field stays empty instead of becoming "--".
        if (!resolveCategory(product.CategoryID, message) ||
            !resolveDepartment(product.DepartmentID, m_departmentMapped ? L"--" : L"", message))
            return false;
        // A product kept by unit counts its units, and a service none: a quantity would be lost.
        if (product.InitialInventory != 0.0 && !product.keepsStockCount()) {
            message = L"Quantity can be given only for goods counted in stock, not for a serialized, "
                      L"rental or service product";
            return false;
        }
        // The trim works on a copy, so a SKU that was given keeps its spacing. One made only of
        // blanks counts as missing and is built from the name.
        if (marlString(product.Sku).trim().isEmpty() && !product.Name.isEmpty())
            product.Sku = lettersAndDigits(product.Name);
        return true;
    }

    // The id comes in as cell text and leaves as a key. On refusal it still holds the trimmed
    // text, which the message quotes.
    bool resolveCategory(marlString& id, marlString& message) {
        id.trim();
        if (id.isEmpty())
            return true;
        const marlString key = m_categories.keyOf(id, categoryKey);
        if (key.isEmpty()) {
            message = L"No category is named \"" + id + L"\"";
            return false;
        }
        id = key;
        return true;
    }

    // The caller chooses what an empty cell becomes through whenEmpty; otherwise this follows
    // resolveCategory, with its own cache.
    bool resolveDepartment(marlString& id, const marlString& whenEmpty, marlString& message) {
        id.trim();
        if (id.isEmpty()) {
            id = whenEmpty;
            return true;
        }
        const marlString key = m_departments.keyOf(id, departmentKey);
        if (key.isEmpty()) {
            message = L"No department is named \"" + id + L"\"";
            return false;
        }
        id = key;
        return true;
    }

    // A refusal is the record's own check, made before it writes; a statement the database
    // refused leaves its text as the database's last error.
    template <class R> RowResult save(R& record, marlString& message) {
        // Clears the text left by an earlier statement; otherwise an old error would make a mere
        // refusal of this row look like a database failure and end the import.
        if (m_database)
            m_database->setLastError(marlString());
        if (record.save(message))
            return RowResult::Saved;
        marlString databaseText;
        if (m_database)
            m_database->getLastError(databaseText);
        // The database's text replaces the record's message, since it tells why the statement
        // failed.
        if (!databaseText.isEmpty()) {
            message = databaseText;
            return RowResult::Failed;
        }
        return RowResult::Refused;
    }

    // Borrowed from the caller, like the database pointer below; the Writer releases neither.
    marlGrid& m_preview;
    marlDatabase* m_database = nullptr;
    // Stamped on each imported employee as the location number.
    marlString m_locationId;
    marlString m_today; // read once: every row of one import is of one day
    const std::vector<FieldMatch<CustomerRecord>> m_customerFields;
    const std::vector<FieldMatch<EmployeeRecord>> m_employeeFields;
    const std::vector<FieldMatch<SupplierRecord>> m_supplierFields;
    const std::vector<FieldMatch<ProductRecord>> m_productFields;
    const std::vector<FieldMatch<PartRow>> m_partFields;
    const std::vector<FieldMatch<ProductPartRecord>> m_partOwnFields;
    const bool m_departmentMapped;
    // Two separate caches, because the same word may name both a category and a department with
    // different keys.
    ReferenceLookup m_categories;
    ReferenceLookup m_departments;
};

// The table of the import's rows that has a contains search, empty when none has.
marlString searchedTable(const marlString& type) {
    // The result also decides whether the bulk insert is begun and ended: for an empty name both
    // steps are left out.
    if (type.equalsIgnoreCaseChars(L"CUSTOMERS"))
        return CustomerRecord::tableName();
    if (type.equalsIgnoreCaseChars(L"PRODUCTS"))
        return ProductRecord::tableName();
    return marlString();
}

// Guards Writer::row, whose last branch would otherwise take a row of an unknown type for a
// product part.
bool isKnownType(const marlString& type) {
    for (const wchar_t* known : kImportTypes)
        if (type.equalsIgnoreCaseChars(known))
            return true;
    return false;
}

} // namespace

// Saves the rows that pass and lists the others as refusals, or stores nothing and sets
// failureText. The outcome is marked written only after the commit.
ImportOutcome writeImportedRows(const marlString& importType, const std::vector<ImportTargetColumn>& targets,
                                int sourceColumnCount, marlGrid& preview, const std::vector<long>& rowLines) {
    ImportOutcome outcome;
    // Returns before a transaction is opened, with the outcome still in its initial state.
    if (!isKnownType(importType))
        return outcome;
    // Holds pointers into the caller's vector, which is const here and outlives the Writer that
    // uses them.
    std::vector<const ImportTargetColumn*> read;
    for (const ImportTargetColumn& target : targets)
        if (isReadTarget(target, sourceColumnCount))
            read.push_back(&target);

    // Card columns are deciphered from the preview and enciphered again for every row.
    marlCipherKeyHold keyHold;
    IDatabase* database = RecordStore::database();
    RecordTransaction transaction(database);
    if (!transaction.isActive()) {
        RecordStore::failWithDatabaseError(outcome.failureText);
        return outcome;
    }
    // The search index is brought up to date once, at the end, inside the same transaction.
    const marlString bulkTable = searchedTable(importType);
    // Returning here leaves the transaction uncommitted, so nothing remains of it.
    if (!bulkTable.isEmpty() && !database->beginBulkInsert(bulkTable)) {
        RecordStore::failWithDatabaseError(outcome.failureText);
        return outcome;
    }
    Writer writer(read, preview, database);
    const int64_t rows = preview.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        marlString message;
        switch (writer.row(importType, row, message)) {
        case RowResult::Saved:
            ++outcome.saved;
            break;
        case RowResult::Refused: {
            const long line = static_cast<size_t>(row) < rowLines.size() ? rowLines[static_cast<size_t>(row)]
                                                                         : static_cast<long>(row + 1);
            outcome.refusals.push_back({line, message});
            writeLog(L"Import: line " + marlString::fromInt64(line) + L" not saved: " + message);
            break;
        }
        case RowResult::Failed:
            // Uncommitted, the transaction takes every row of this import back with it.
            outcome.failureText = message;
            // The rows counted so far are undone as well, so the count goes back to zero; refusals
            // already listed stay in the outcome.
            outcome.saved = 0;
            return outcome;
        }
    }
    // Evaluated left to right: the index is finished first, and if that fails the commit is not
    // attempted. After a successful commit it would be too late to take the rows back.
    if ((!bulkTable.isEmpty() && !database->endBulkInsert(bulkTable)) || !transaction.commit()) {
        RecordStore::failWithDatabaseError(outcome.failureText);
        outcome.saved = 0;
        return outcome;
    }
    // Set even when every row was refused and saved is 0: it tells that the import ran to its end,
    // not that records were added.
    outcome.written = true;
    return outcome;
}
