<tr><th>%_field_name%</th>
<% for (int i = 0; i < %_mov_occurs_size%; i++) { %>
<% for (int j = 0; j < %_field_occurs_size%; j++) { %>
<td><%= text(result.pick("%_variable_name%(" + i + ").%_field_name%[" + j + "]")) %></td>
<% } %>
<% } %>
</tr>
