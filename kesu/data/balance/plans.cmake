# Balance tests of the shipped scenario. Each plays the scenario through
# kesu-sim with one plan (a JSON array, one entry of decisions per year) and
# checks the protocol with kesu-balancecheck.
#   kesu_balance(NAME PLAN CLOCK CONDITION...)
function(kesu_balance name plan clock)
  set(out ${PROJECT_BINARY_DIR}/kesu/data/balance/${name})
  file(MAKE_DIRECTORY ${out})
  add_test(NAME data.balance.${name}
           COMMAND kesu-balancecheck --sim $<TARGET_FILE:kesu-sim>
                   --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                   --plan ${KESU_BALANCE_DIR}/${plan} --clock ${clock} --years 40
                   --out ${out} ${ARGN})
endfunction()
