// A plain function and copies of its arguments (up to five; unused places are void) run as a
// job; its return value is read with result() once the job's dialog has returned.
#pragma once

#include "ArgumentTuple.h"
#include "WorkerBase.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace worker_detail {
template <class R, class Tuple>
struct FunctionOf;
template <class R, class... Args>
struct FunctionOf<R, std::tuple<Args...>> {
    using type = R (*)(Args...);
};
}  // namespace worker_detail

template <class R, class A1 = void, class A2 = void, class A3 = void, class A4 = void,
          class A5 = void>
class Worker : public WorkerBase {
    static_assert(!std::is_void_v<R>, "a job returns its result");

public:
    using Arguments = ArgumentTupleOf<A1, A2, A3, A4, A5>;
    using Function = typename worker_detail::FunctionOf<R, Arguments>::type;

    template <class... Args>
    explicit Worker(Function function, Args&&... args)
        : m_function(function), m_arguments(std::forward<Args>(args)...)
    {
    }

    // Valid after the job has ended.
    const R& result() const { return m_result; }

protected:
    void doWork() override
    {
        m_result = std::apply([this](const auto&... a) { return m_function(a...); }, m_arguments);
    }

private:
    R m_result{};
    Function m_function;
    Arguments m_arguments;
};
