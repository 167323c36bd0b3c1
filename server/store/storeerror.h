#pragma once

#include <stdexcept>

namespace tamrik::server {

// A failure of the database itself; logged by the server and answered as "internal".
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tamrik::server
