#include "core/ui/tcommandrunner.h"

#include "core/eabort.h"
#include "core/eerror.h"
#include "core/equeryerror.h"
#include "core/tprompter.h"

#include <exception>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace {

TCommandRunner::THandler g_handler;

QString ClassName(const std::type_info *type)
{
    if (!type)
        return QString();
#if defined(__GNUG__)
    int status = 0;
    char *name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        const QString result = QString::fromUtf8(name);
        std::free(name);
        return result;
    }
#endif
    return QString::fromUtf8(type->name());
}

const std::type_info *CurrentExceptionType()
{
#if defined(__GNUG__)
    return abi::__cxa_current_exception_type();
#else
    return nullptr;
#endif
}

// Until the error report is installed, the operator still learns what went wrong.
void ShowPlainError(const TCommandRunner::TError &error)
{
    TPrompter::Current()->Information(error.Message);
}

} // namespace

void TCommandRunner::HandleCurrentException(QObject *sender)
{
    TError error;
    try {
        throw;
    } catch (const EQueryError &e) {
        // Its message box is behind the operator; the handler offers the report for it.
        error = {ClassName(&typeid(e)), e.Text()};
    } catch (const EAbort &) {
        return;
    } catch (const EError &e) {
        error = {ClassName(&typeid(e)), e.Message()};
    } catch (const std::exception &e) {
        error = {ClassName(&typeid(e)), QString::fromUtf8(e.what())};
    } catch (...) {
        error = {ClassName(CurrentExceptionType()), QStringLiteral("未知错误")};
    }

    if (!g_handler) {
        ShowPlainError(error);
        return;
    }
    try {
        g_handler(sender, error);
    } catch (...) {
        // The handler is the last stop: if it fails itself, the original error is still shown.
        ShowPlainError(error);
    }
}

TCommandRunner::THandler TCommandRunner::SetHandler(THandler handler)
{
    THandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}
