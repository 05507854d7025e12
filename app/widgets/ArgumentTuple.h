// The std::tuple of a list of types without its void places: the stored arguments of the
// launchers and jobs, declared with up to five argument types where unused places are void.
#pragma once

#include <tuple>

namespace argument_tuple_detail {

template <class Head, class Tuple>
struct Prepend;
template <class Head, class... Ts>
struct Prepend<Head, std::tuple<Ts...>> {
    using type = std::tuple<Head, Ts...>;
};
template <class... Ts>
struct Prepend<void, std::tuple<Ts...>> {
    using type = std::tuple<Ts...>;
};

}  // namespace argument_tuple_detail

template <class... Ts>
struct ArgumentTuple {
    using type = std::tuple<>;
};
template <class Head, class... Rest>
struct ArgumentTuple<Head, Rest...> {
    using type = typename argument_tuple_detail::Prepend<Head, typename ArgumentTuple<Rest...>::type>::type;
};

template <class... Ts>
using ArgumentTupleOf = typename ArgumentTuple<Ts...>::type;
