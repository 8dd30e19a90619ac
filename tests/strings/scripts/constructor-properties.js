// The own property names of each built-in constructor, in the order the constructor stores them.
var constructors = [Object, Function, Array, Boolean, String, Number, Date, RegExp,
                    Error, EvalError, RangeError, ReferenceError, SyntaxError, TypeError, URIError];
for (var i = 0; i < constructors.length; ++i)
    print(constructors[i].name + ": " + Object.getOwnPropertyNames(constructors[i]).join(","));
