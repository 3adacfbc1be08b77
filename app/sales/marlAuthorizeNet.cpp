/*
 * Turns each card operation into one form-encoded request, posts it and keeps the gateway's answer
 * in the object. The builders start from a common prefix with the protocol settings and the
 * account, then add the type and its fields. postGatewayRequest clears the last outcome, sends
 * through httpsPost and lets readReply set the new one. A 1 from a posted operation says only that
 * the gateway answered, so callers must ask the outcome whether the card was approved. That
 * outcome is shared by the operations and has to be read before the next request.
 */
#include "marlAuthorizeNet.h"

#include "FormEncoding.h"
#include "GatewaySettings.h"
#include "HttpsPost.h"
#include "marlApplication.h"

namespace {

const wchar_t* const kGatewayPath = L"/gateway/transact.dll";
constexpr long kConnectTimeoutSeconds = 10;

// "&name=value", the value form-encoded; the first pair has no '&'.
void appendPair(std::string& request, const char* name, const marlString& value) {
    // The separator depends on whether request is still empty, so a request must start as an empty
    // text. With "a=1" already there, the pair b and 2 gives "a=1&b=2".
    if (!request.empty())
        request += '&';
    request += name;
    request += '=';
    // Encoding keeps a '&' or '=' inside a value from breaking up the pairs. Names are added as
    // they stand and must need no encoding.
    request += platform::formUrlEncode(value.toUtf8());
}

// Base 10, leading blanks skipped, up to the first non-digit; 0 without a number.
int leadingNumber(const marlString& text) {
    // " 2" gives 2, "4x" gives 4 and "x4" gives 0.
    int i = 0;
    while (i < text.length() && (text.getCharAt(i) == L' ' || text.getCharAt(i) == L'\t'))
        ++i;
    long value = 0;
    for (; i < text.length() && text.getCharAt(i) >= L'0' && text.getCharAt(i) <= L'9'; ++i) {
        value = value * 10 + (text.getCharAt(i) - L'0');
        // Stopping just above 1000000 keeps value in range for any number of digits: the largest
        // it can reach is 1000000 * 10 + 9 = 10000009. "12345678" therefore ends as 1234567.
        if (value > 1000000)
            break;
    }
    return static_cast<int>(value);
}

} // namespace

marlString authorizeNetGatewayName() {
    return marlString(L"Authorize.Net");
}

std::vector<marlString> splitGatewayReply(const std::string& reply) {
    std::vector<marlString> fields;
    // Without this check the push after the loop would make one empty field of an empty reply, and
    // readReply would take that for an error code.
    if (reply.empty())
        return fields;
    std::string current;
    for (char c : reply) {
        // The same delimiter that buildRequestPrefix asks for in x_delim_char, so the two must
        // change together.
        if (c == '|') {
            fields.push_back(marlString::fromUtf8(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // No delimiter follows the last field, so it is added here. "1|2" gives two fields, and so
    // does "1|", the second one empty.
    fields.push_back(marlString::fromUtf8(current));
    return fields;
}

marlAuthorizeNet::marlAuthorizeNet() = default;

marlAuthorizeNet::~marlAuthorizeNet() = default;

marlString marlAuthorizeNet::GetName() {
    return authorizeNetGatewayName();
}

int marlAuthorizeNet::ReverseTransaction(const marlString&, const marlString& transactionId,
                                         const marlString& authorizationType) {
    // A type that cannot be reversed counts as done: the answer is 1 without a request, and the
    // last outcome stays as it was.
    if (!isReversibleTransactionType(authorizationType))
        return 1;
    // The reversal is a void, which needs the transaction id alone.
    return VoidTransaction(transactionId);
}

// The account is taken from the members at the time of the call, so the credentials must be set
// before a request is built.
std::string marlAuthorizeNet::buildRequestPrefix() const {
    std::string request;
    appendPair(request, "x_version", L"3.1");
    appendPair(request, "x_delim_data", L"True");
    appendPair(request, "x_delim_char", L"|");
    appendPair(request, "x_login", m_login);
    appendPair(request, "x_password", m_transactionKey);
    return request;
}

// The two card requests differ only in the type they pass here.
std::string marlAuthorizeNet::buildCardRequest(const wchar_t* type, const marlString& amount,
                                               const marlString& cardNumber, const marlString& expirationDate,
                                               const marlString& firstName,
                                               const marlString& lastName) const {
    std::string request = buildRequestPrefix();
    appendPair(request, "x_type", type);
    appendPair(request, "x_exp_date", expirationDate);
    appendPair(request, "x_card_num", cardNumber);
    appendPair(request, "x_amount", amount);
    appendPair(request, "x_first_name", firstName);
    appendPair(request, "x_last_name", lastName);
    return request;
}

std::string marlAuthorizeNet::buildAuthOnlyRequest(const marlString& amount, const marlString& cardNumber,
                                                   const marlString& expirationDate,
                                                   const marlString& firstName,
                                                   const marlString& lastName) const {
    return buildCardRequest(L"AUTH_ONLY", amount, cardNumber, expirationDate, firstName, lastName);
}

std::string marlAuthorizeNet::buildAuthCaptureRequest(const marlString& amount, const marlString& cardNumber,
                                                      const marlString& expirationDate,
                                                      const marlString& firstName,
                                                      const marlString& lastName) const {
    return buildCardRequest(L"AUTH_CAPTURE", amount, cardNumber, expirationDate, firstName, lastName);
}

// The earlier authorization is named by its transaction id, so no card data is sent.
std::string marlAuthorizeNet::buildPriorAuthCaptureRequest(const marlString& transactionId,
                                                           const marlString& amount) const {
    std::string request = buildRequestPrefix();
    appendPair(request, "x_type", L"PRIOR_AUTH_CAPTURE");
    appendPair(request, "x_trans_id", transactionId);
    appendPair(request, "x_amount", amount);
    return request;
}

std::string marlAuthorizeNet::buildVoidRequest(const marlString& transactionId) const {
    std::string request = buildRequestPrefix();
    appendPair(request, "x_type", L"VOID");
    appendPair(request, "x_trans_id", transactionId);
    return request;
}

// Unlike a void, a credit names the card number and the amount along with the transaction.
std::string marlAuthorizeNet::buildCreditRequest(const marlString& transactionId,
                                                 const marlString& cardNumber,
                                                 const marlString& amount) const {
    std::string request = buildRequestPrefix();
    appendPair(request, "x_type", L"CREDIT");
    appendPair(request, "x_trans_id", transactionId);
    appendPair(request, "x_card_num", cardNumber);
    appendPair(request, "x_amount", amount);
    return request;
}

// The unnamed parameters, the zip code and the three extra texts, belong to the interface and are
// not sent.
int marlAuthorizeNet::AuthorizeOnly(marlString& authorizationCode, marlString& transactionId,
                                    const marlString& amount, const marlString& cardNumber,
                                    const marlString& expirationDate, const marlString&, const marlString&,
                                    const marlString& firstName, const marlString& lastName,
                                    const marlString&, const marlString&) {
    // Without an answer the caller's two texts stay untouched. With one they take what readReply
    // stored, for a declined card too.
    if (!postGatewayRequest(buildAuthOnlyRequest(amount, cardNumber, expirationDate, firstName, lastName)))
        return 0;
    authorizationCode = m_authorizationCode;
    transactionId = m_transactionId;
    return 1;
}

// Works like AuthorizeOnly, but the request type asks for authorization and capture in one step.
int marlAuthorizeNet::AuthorizeAndCapture(marlString& authorizationCode, marlString& transactionId,
                                          const marlString& amount, const marlString& cardNumber,
                                          const marlString& expirationDate, const marlString&,
                                          const marlString&, const marlString& firstName,
                                          const marlString& lastName, const marlString&, const marlString&) {
    if (!postGatewayRequest(buildAuthCaptureRequest(amount, cardNumber, expirationDate, firstName, lastName)))
        return 0;
    authorizationCode = m_authorizationCode;
    transactionId = m_transactionId;
    return 1;
}

// priorTransactionId names the authorization to capture, while transactionId receives the id found
// in this reply.
int marlAuthorizeNet::PriorAuthCapture(marlString& authorizationCode, marlString& transactionId,
                                       const marlString& amount, const marlString& priorTransactionId) {
    if (!postGatewayRequest(buildPriorAuthCaptureRequest(priorTransactionId, amount)))
        return 0;
    authorizationCode = m_authorizationCode;
    transactionId = m_transactionId;
    return 1;
}

// The reply's code, text and id stay in the object, since there are no out texts to fill.
int marlAuthorizeNet::VoidTransaction(const marlString& transactionId) {
    return postGatewayRequest(buildVoidRequest(transactionId));
}

int marlAuthorizeNet::Credit(const marlString& amount, const marlString& transactionId,
                             const marlString& cardNumber) {
    return postGatewayRequest(buildCreditRequest(transactionId, cardNumber, amount));
}

int marlAuthorizeNet::postGatewayRequest(const std::string& request) {
    // Comes before the post, so that a failed connection does not leave the previous operation's
    // outcome to be taken for this one's.
    clearOutcome();
    const GatewaySettings settings = readGatewaySettings();
    std::string reply;
    // Test mode changes the host only; the path and the request stay the same.
    if (!httpsPost(m_testMode ? settings.testHost : settings.host, marlString(kGatewayPath), request,
                   reply)) {
        // After a failure reply holds the reason given by httpsPost and not a gateway answer, so
        // it is shown and never parsed.
        showErrorMessageNoOwner(L"The payment gateway could not be reached: " + marlString::fromUtf8(reply),
                                marlString());
        return 0;
    }
    readReply(reply);
    return 1;
}

int marlAuthorizeNet::httpsPost(const marlString& host, const marlString& path, const std::string& request,
                                std::string& reply) {
    // Read here as well, because the caller passes only the host and the path, while the
    // certificate file and the total time limit also come from the settings.
    const GatewaySettings settings = readGatewaySettings();
    platform::HttpsPostRequest post;
    post.host = host.toUtf8();
    post.path = path.toUtf8();
    post.body = request;
    post.caFile = settings.caFile.toUtf8();
    post.connectTimeoutSeconds = kConnectTimeoutSeconds;
    post.totalTimeoutSeconds = settings.timeoutSeconds;
    platform::HttpsPostResult result = platform::httpsPost(post);
    // The answered flag decides, not the content, so an empty body still counts as an answer.
    if (!result.answered) {
        reply = result.error;
        return 0;
    }
    reply = std::move(result.body);
    return 1;
}

void marlAuthorizeNet::readReply(const std::string& reply) {
    const std::vector<marlString> fields = splitGatewayReply(reply);
    // An empty reply sets no new outcome, so what clearOutcome left stays in place.
    if (fields.empty())
        return;
    m_responseCode = fields[0];
    // 1 is approved, 2 declined and 4 held. Any other number, and a field without a number (read
    // as 0), ends as an error.
    switch (leadingNumber(fields[0])) {
    case 1:
        setApproved();
        break;
    case 2:
        setDeclined();
        break;
    case 4:
        setHeld();
        break;
    default:
        setError();
        break;
    }
    // Each field is read only if the reply is long enough: index 3 needs four fields, index 4 five
    // and index 6 seven. A reply "2|1|1|text" sets the reason text but neither the authorization
    // code nor the transaction id.
    if (fields.size() >= 4)
        m_responseReasonText = fields[3];
    if (fields.size() >= 5)
        m_authorizationCode = fields[4];
    if (fields.size() >= 7)
        m_transactionId = fields[6];
}
