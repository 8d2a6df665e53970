# robot_set_warnings(<target>): the project's warning flags, per target rather than global.
function(robot_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
