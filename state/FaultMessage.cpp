/*
 * Picks a fixed message from the exception's dynamic type alone, testing bad_alloc before
 * TableIndexError; the exception's own what() text is never read.
 */
#include "state/FaultMessage.h"

#include "state/Table.h"

#include <new>

namespace ostrel {

QString faultMessage(const std::exception& fault) {
    if (dynamic_cast<const std::bad_alloc*>(&fault))
        return QStringLiteral("内存不足，操作没有完成。请关闭其他程序后再试。");
    if (dynamic_cast<const TableIndexError*>(&fault))
        return QStringLiteral("程序内部错误（数据表下标越界），操作没有完成。");
    return QStringLiteral("程序内部错误，操作没有完成。");
}

} // namespace ostrel
