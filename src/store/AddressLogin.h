#pragma once

#include <QString>
#include <optional>

/// A login inside an address, as in "https://user:password@host/".
struct AddressLogin {
    QString user;
    QString password;

    /// Takes the login out of the address; nothing when there is none.
    static std::optional<AddressLogin> takenFrom(QString &address);
};
