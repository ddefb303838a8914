# Balance tests of the shipped scenario. Each plays the scenario through
# kesu-sim with one plan (a JSON array, one entry of decisions per year, as a
# player types them) and checks the protocol with kesu-balancecheck.
#
# The sensible plans are games of a careful player at one time of day (the
# time seeds the weather), played by kesu-balanceplayer: the class enters the
# README's plan once (moderate hunting, some health care and family planning,
# one more well, a grain store, diesel, fertilizer, meat sold every year) and
# then sells each year the animals above 1000; the herder keeps the herd below
# what a dry year's pasture feeds, sells the rest, hunts and pays for health
# care; the farmer does the same with less health care, some family planning,
# motor pumps, diesel, fertilizer, a grain store and grain sales. The harmful
# plans are the herder's game with one mistake: no hunting, a big herd bought
# and kept, or more wells and many pumps. After a change of the scenario, make
# the plans anew:
#   kesu-balanceplayer --dat KESU.DAT --clock 09:30:05.12 --player herder --out herder-0930.json
#   kesu_balance(NAME PLAN CLOCK YEARS CONDITION...)
function(kesu_balance name plan clock years)
  set(out ${PROJECT_BINARY_DIR}/kesu/balance/plays/${name})
  file(MAKE_DIRECTORY ${out})
  add_test(NAME data.balance.${name}
           COMMAND kesu-balancecheck --sim $<TARGET_FILE:kesu-sim>
                   --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                   --plan ${KESU_BALANCE_DIR}/${plan} --clock ${clock} --years ${years}
                   --out ${out} ${ARGN})
endfunction()

# Doing nothing: the herd outgrows its pasture and the predators, the first
# dry year leaves it without fodder, and the village starves.
foreach(clock 09:30:05.12 12:00:00.00 13:45:42.77 17:12:55.40)
  string(SUBSTRING ${clock} 0 2 hh)
  kesu_balance(nothing-${hh} nothing.json ${clock} 40 --ends-between 10 25)
endforeach()

foreach(clock 09:30:05.12 13:45:42.77)
  string(REPLACE ":" "" tag ${clock})
  string(SUBSTRING ${tag} 0 4 tag)
  # The plans are the player's games on the shipped scenario.
  foreach(player class herder farmer nopred overgraze overpump)
    add_test(NAME data.balance.${player}-${tag}-is-the-players-game
             COMMAND kesu-balanceplayer --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                     --clock ${clock} --player ${player}
                     --check ${KESU_BALANCE_DIR}/${player}-${tag}.json)
  endforeach()
  # The class's plan keeps the village alive with money that mostly rises, and
  # the status screen quiet: at most two years with a warning.
  kesu_balance(class-${tag} class-${tag}.json ${clock} 40 --lasts --capital-above 0
               --capital-rises-in 0.8)
  add_test(NAME data.balance.class-${tag}-shows-few-warnings
           COMMAND kesu-balanceplayer --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                   --clock ${clock} --player class --shown "!!" 1 41 0 2)
  # Two more sensible ways of playing keep the village alive and out of deep debt.
  kesu_balance(herder-${tag} herder-${tag}.json ${clock} 40 --lasts --capital-above -500000)
  kesu_balance(farmer-${tag} farmer-${tag}.json ${clock} 40 --lasts --capital-above -500000)
  # No hunting: by year 6 the predators have taken a third of the herd or more.
  kesu_balance(nopred-${tag} nopred-${tag}.json ${clock} 5 --reference ${KESU_BALANCE_DIR}/herder-${tag}.json
               --lower herd 6 0.7)
  # Overgrazing: by year 8 the pasture is grazed down to half or less.
  kesu_balance(overgraze-${tag} overgraze-${tag}.json ${clock} 7 --reference ${KESU_BALANCE_DIR}/herder-${tag}.json
               --lower vegetation 8 0.5)
  # Over-pumping: by year 6 the groundwater (value 5) has fallen by a fifth or more.
  kesu_balance(overpump-${tag} overpump-${tag}.json ${clock} 5 --reference ${KESU_BALANCE_DIR}/herder-${tag}.json
               --lower-value 5 0.8)
endforeach()

# The checker itself fails when a condition is not met: the herder's village
# does not end.
kesu_balance(checker-fails herder-0930.json 09:30:05.12 40 --ends-between 10 25)
set_tests_properties(data.balance.checker-fails PROPERTIES WILL_FAIL TRUE)
# And the player's check fails on a plan that is not its game.
add_test(NAME data.balance.player-check-fails
         COMMAND kesu-balanceplayer --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                 --clock 09:30:05.12 --player herder --check ${KESU_BALANCE_DIR}/nothing.json)
set_tests_properties(data.balance.player-check-fails PROPERTIES WILL_FAIL TRUE)

# A warning stands when the player can do something about it, and goes when
# the player does: doing nothing, the pasture lacks water in some of the first
# years (the diesel warning shows in the others); one more well ends that, and
# then the tractor's diesel shows missing; diesel for it ends that too.
foreach(clock 09:30:05.12 12:00:00.00 13:45:42.77 17:12:55.40)
  string(SUBSTRING ${clock} 0 2 hh)
  set(player kesu-balanceplayer --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT --clock ${clock})
  add_test(NAME data.balance.warnings-${hh}-nothing
           COMMAND ${player} --player nothing --shown WEIDE 2 9 3 8 --shown DIESEL 2 9 2 5)
  add_test(NAME data.balance.warnings-${hh}-one-more-well
           COMMAND ${player} --player well --shown WEIDE 2 9 0 0 --shown DIESEL 2 9 8 8)
  add_test(NAME data.balance.warnings-${hh}-and-diesel
           COMMAND ${player} --player welldiesel --shown WEIDE 2 9 0 0 --shown DIESEL 2 9 0 0
                   --shown "!!" 2 9 0 0)
endforeach()
# The warning check fails when the count is outside its range.
add_test(NAME data.balance.warnings-check-fails
         COMMAND kesu-balanceplayer --dat ${PROJECT_BINARY_DIR}/kesu/data/KESU.DAT
                 --clock 09:30:05.12 --player nothing --shown WEIDE 2 9 0 0)
set_tests_properties(data.balance.warnings-check-fails PROPERTIES WILL_FAIL TRUE)
