/*
 * Builds a CustomerDraft from the request's name, phone, email, location, ID number and notes, in
 * that order, and returns validate's message map unchanged.
 */
#include "server/parties/partyrules.h"

#include "customers/customerform.h"

namespace tamrik::server {

QMap<QString, QString> customerRuleMessages(const CustomerRequest &request)
{
    return validate(CustomerDraft{request.name,
                                  request.phone,
                                  request.email,
                                  request.location,
                                  request.idNumber,
                                  request.notes});
}

} // namespace tamrik::server
