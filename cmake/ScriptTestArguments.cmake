# vs_script_test_arguments(DIR BASE DEFAULT OUT): the shell arguments of script DIR/BASE.js, read
# from DIR/BASE.args when there is one, otherwise DEFAULT (the folder's arguments, a command line).
function(vs_script_test_arguments dir base default out)
  set(args "${default}")
  if(EXISTS ${dir}/${base}.args)
    file(READ ${dir}/${base}.args args)
    string(STRIP "${args}" args)
  endif()
  separate_arguments(args UNIX_COMMAND "${args}")
  set(${out} "${args}" PARENT_SCOPE)
endfunction()
