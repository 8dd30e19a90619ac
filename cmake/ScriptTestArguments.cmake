# vs_script_test_arguments(DIR BASE OUT): the shell arguments of script DIR/BASE.js, read from
# DIR/BASE.args when there is one (empty otherwise).
function(vs_script_test_arguments dir base out)
  set(args "")
  if(EXISTS ${dir}/${base}.args)
    file(READ ${dir}/${base}.args args)
    string(STRIP "${args}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
  endif()
  set(${out} "${args}" PARENT_SCOPE)
endfunction()
