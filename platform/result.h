#pragma once

#include <QString>
#include <QtGlobal>

#include <utility>
#include <variant>

namespace talvane {

// What went wrong, in words for the log or for a message the caller builds.
struct Failure
{
    QString text;
};

inline Failure failure(QString text)
{
    return Failure{std::move(text)};
}

// Reading the value of a failure is a fault in the caller, never an outcome to handle: it stops
// the program with the failure's text, in every build, rather than throwing across a library.
[[noreturn]] inline void valueOfFailure(const QString &text)
{
    qFatal("Result::value() on a failure: %s", qUtf8Printable(text));
}

// The one way the suite's libraries report an operation that can fail: the value it made, or a
// failure with its text. No exception crosses a library boundary; the C interfaces keep their own
// result codes.
//     Result<QByteArray> r = readThing();
//     if (!r) qCWarning(lc) << r.error();  else use(*r);
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T &value() &
    {
        checkOk();
        return *std::get_if<0>(&m_state);
    }
    const T &value() const &
    {
        checkOk();
        return *std::get_if<0>(&m_state);
    }
    T &&value() &&
    {
        checkOk();
        return std::move(*std::get_if<0>(&m_state));
    }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T valueOr(T fallback) const & { return ok() ? value() : std::move(fallback); }

    // The failure's text; empty when ok().
    QString error() const { return ok() ? QString() : std::get_if<1>(&m_state)->text; }

private:
    void checkOk() const
    {
        if (!ok()) [[unlikely]]
            valueOfFailure(std::get_if<1>(&m_state)->text);
    }

    std::variant<T, Failure> m_state;
};

// An operation that makes no value: success, or a failure with its text.
template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Failure failure) : m_failed(true), m_error(std::move(failure.text)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    QString error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

} // namespace talvane
