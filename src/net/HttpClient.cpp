/*
 * Turns a reply's error kind into the text shown to the user; a Status error appends the HTTP
 * status, e.g. 404.
 */
#include "net/HttpClient.h"

using namespace Qt::StringLiterals;

namespace selvana {

QString HttpReply::reason() const
{
    switch (error) {
    case Error::None: return QString();
    case Error::BadAddress: return u"adresa poslužitelja nije ispravna"_s;
    case Error::Connection: return u"poslužitelj nije dostupan ili je prekinuo vezu"_s;
    case Error::Timeout: return u"poslužitelj nije odgovorio na vrijeme"_s;
    case Error::Status: return u"poslužitelj je odgovorio greškom "_s + QString::number(status);
    case Error::TooLarge: return u"odgovor poslužitelja je prevelik"_s;
    case Error::Redirects: return u"poslužitelj preusmjerava previše puta"_s;
    case Error::Cancelled: return u"preuzimanje je prekinuto"_s;
    }
    // Reached only for a value outside the named enumerators, which then reads as no error.
    return QString();
}

} // namespace selvana
