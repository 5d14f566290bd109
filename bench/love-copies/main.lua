-- The LÖVE peer's ui screen drawn N times on top of each other, each copy over its
-- own background, as bench_ui with --set bench.copies=N stacks its screens:
--   love bench/love-copies PEERS_DIR/love ui N
-- The peer's program runs unchanged (its loop, clock and PEER lines); only its
-- draw is repeated, so 1 copy is the peer itself.
local args = love.arg.parseGameArguments(arg)
local peer, workload, copies = args[1], args[2], math.max(1, tonumber(args[3]) or 1)
dofile(peer .. "/main.lua")

local peer_load, peer_draw = love.load, love.draw
function love.load() peer_load({ workload }) end
function love.draw()
  peer_draw()
  for _ = 2, copies do
    love.graphics.setColor(love.graphics.getBackgroundColor())
    love.graphics.rectangle("fill", 0, 0, love.graphics.getDimensions())
    peer_draw()
  end
end
