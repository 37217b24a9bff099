# Warnings on everywhere, and clean: our own targets call psx_warnings().
function(psx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
